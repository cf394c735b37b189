// Process and thread basics: processor count, sleeping and the thread's
// last error with its text.
#pragma once

#include "com/hresult.h"
#include "com/types.h"

#include <string>

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_TIMEOUT = 1460;
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_DATA and
// ERROR_INSUFFICIENT_BUFFER come with com/hresult.h.

// Win32 codes have no room for every errno value; those without a Win32
// counterpart keep it in the low bits under the application-defined bit.
constexpr DWORD kErrnoErrorBit = 0x20000000;

// Processors this process may run on; at least 1.
DWORD GetProcessorCount();

// Sleeps at least `milliseconds`; 0 yields the processor.
void Sleep(DWORD milliseconds);

// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD code);
// Records a failed C library call: its errno as the thread's last error.
void SetLastErrorFromErrno(int errno_value);
DWORD Win32ErrorFromErrno(int errno_value);

// Message text of a Win32 error code.
std::string SystemErrorText(DWORD code);
// The text of the thread's last error, else of errno when no Win32 error is
// set.
std::string GetLastSystemErrorText();
