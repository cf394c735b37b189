// Thread-local slots, each with an optional handler that receives the
// slot's value when a thread ends.
#pragma once

#include "com/types.h"

constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFF;

// A new slot, empty in every thread; TLS_OUT_OF_INDEXES when none is left.
DWORD TlsAlloc();
// Frees the slot. Values still held by threads are forgotten, not handed to
// the exit handler.
BOOL TlsFree(DWORD index);
// The calling thread's value; null when unset or for an invalid index (then
// with ERROR_INVALID_PARAMETER as the last error, else ERROR_SUCCESS).
void* TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, void* value);

using TlsExitHandler = void (*)(void* value);

// When a thread ends, `handler` is called on that thread with the slot's
// value if it is not null. The slot is emptied just before its handler runs,
// so the handler may store a marker that later readers see; every other slot
// keeps its value until all handlers ran. Each handler runs once per thread:
// values stored during the exit are dropped. Null removes the handler.
BOOL TlsSetExitHandler(DWORD index, TlsExitHandler handler);
