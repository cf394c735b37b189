// Process and thread basics: processor count, sleeping and the thread's
// last error with its text.
#pragma once

#include "com/syserror.h"
#include "com/types.h"

#include <string>

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
// The codes of errno values (Win32ErrorFromErrno) come with com/syserror.h;
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_DATA and
// ERROR_INSUFFICIENT_BUFFER with com/hresult.h.

// Processors this process may run on; at least 1.
DWORD GetProcessorCount();

// Sleeps at least `milliseconds`; 0 yields the processor.
void Sleep(DWORD milliseconds);

// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD code);
// Records a failed C library call: its errno as the thread's last error
// (Win32ErrorFromErrno).
void SetLastErrorFromErrno(int errno_value);

// Message text of a Win32 error code.
std::string SystemErrorText(DWORD code);
// The text of the thread's last error, else of errno when no Win32 error is
// set.
std::string GetLastSystemErrorText();
