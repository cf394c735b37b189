#include "com/syserror.h"

#include <cerrno>

namespace {

struct ErrnoMapping {
  int errno_value;
  DWORD code;
};

// The first entry of a code gives its errno value back.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},      {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES}, {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},        {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},   {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},        {ENOSYS, ERROR_NOT_SUPPORTED},
    {EINVAL, ERROR_INVALID_PARAMETER},   {ENOSPC, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},    {EBUSY, ERROR_BUSY},
    {EEXIST, ERROR_ALREADY_EXISTS},      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ETIMEDOUT, ERROR_TIMEOUT},
};

}  // namespace

DWORD Win32ErrorFromErrno(int errno_value) {
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.errno_value == errno_value) return mapping.code;
  }
  return kErrnoErrorBit | static_cast<DWORD>(errno_value);
}

std::optional<int> ErrnoFromWin32Error(DWORD code) {
  if (code & kErrnoErrorBit) return static_cast<int>(code & ~kErrnoErrorBit);
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.code == code) return mapping.errno_value;
  }
  return std::nullopt;
}

HRESULT HResultFromErrno(int errno_value) {
  if (errno_value == ENOMEM) return E_OUTOFMEMORY;
  const DWORD code = Win32ErrorFromErrno(errno_value);
  return (code & kErrnoErrorBit) != 0 ? E_FAIL : HRESULT_FROM_WIN32(code);
}
