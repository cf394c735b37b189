// Named threads, waited on with WaitForSingleObject (win/handle.h).
#pragma once

#include "com/types.h"
#include "win/handle.h"

#include <cstddef>
#include <string>
#include <string_view>

using ThreadProc = DWORD (*)(void* argument);

// Linux keeps at most this many bytes of a thread name.
constexpr std::size_t kMaxThreadNameLength = 15;

// Starts `proc(argument)` on a new thread named `name` (cut to
// kMaxThreadNameLength bytes, never inside a UTF-8 character) with a stack
// of at least `stack_size` bytes (0: the system default). The handle becomes
// signalled once the thread has ended, after its thread-exit handlers
// (win/tls.h) ran. Closing the handle of a running thread lets it run on.
// Null on failure, with the thread's last error set.
HANDLE CreateNamedThread(std::string_view name, std::size_t stack_size, ThreadProc proc,
                         void* argument);

// The name as the system keeps it.
std::string CutThreadName(std::string_view name);

// The calling thread's id: the kernel's thread id, stable for the thread's
// life and unique among running threads.
DWORD GetCurrentThreadId();
