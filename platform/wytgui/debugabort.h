// Stopping on programming faults, and the thread's last error message.
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

namespace WytGuiBase {

// Writes the printf-style message to stderr and the trace, then aborts.
[[noreturn]] void DebugAbort(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The calling thread's error message: the text last given to SetErrorMessage,
// or, when none is kept, the text of the last system error. Failing
// operations of the base library drop the kept text and record their system
// error, so the message always tells of the latest failure.
void SetErrorMessage(std::string_view text);
std::string GetErrorMessage();
// The system's text of a result code, such as "Operation aborted" for E_ABORT.
std::string GetErrorMessage(HRESULT result);

// Records a failed C library call as the thread's last error (errno value).
void SetSystemError(int errno_value);

}  // namespace WytGuiBase
