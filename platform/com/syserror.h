// Failed C library calls as the system reports them: errno values as Win32
// error codes (the thread's last error keeps these) and as HRESULTs.
#pragma once

#include "com/hresult.h"
#include "com/types.h"

#include <optional>

// The codes that errno values map to, beside those of com/hresult.h.
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_TIMEOUT = 1460;

// Win32 codes have no room for every errno value; those without a Win32
// counterpart keep it in the low bits under the application-defined bit.
constexpr DWORD kErrnoErrorBit = 0x20000000;

DWORD Win32ErrorFromErrno(int errno_value);
// The errno value behind a code of Win32ErrorFromErrno (the first one of
// those that share the code); none for other codes.
std::optional<int> ErrnoFromWin32Error(DWORD code);

// E_OUTOFMEMORY for ENOMEM, the Win32 code as an HRESULT where there is one,
// else E_FAIL (an HRESULT has no room for the errno value).
HRESULT HResultFromErrno(int errno_value);
