#include "com/syserror.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SysErrorTest, ErrnoValuesAsHResults) {
  struct Case {
    int errno_value;
    HRESULT expected;
  };
  for (const Case& c : {
           Case{ENOENT, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
           Case{ENOTDIR, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
           Case{EACCES, E_ACCESSDENIED},
           Case{EPERM, E_ACCESSDENIED},
           Case{EBADF, HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE)},
           Case{ENOMEM, E_OUTOFMEMORY},
           Case{EROFS, HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT)},
           // No Win32 counterpart: the low bits would pass for another code.
           Case{ELOOP, E_FAIL},
           Case{EIO, E_FAIL},
       }) {
    EXPECT_EQ(HResultFromErrno(c.errno_value), c.expected) << c.errno_value;
  }
}

TEST(SysErrorTest, Win32CodesLeadBackToTheirErrnoValue) {
  for (int errno_value : {ENOENT, ENOTDIR, EACCES, ENOMEM, EEXIST, ETIMEDOUT, ELOOP, EIO}) {
    EXPECT_EQ(ErrnoFromWin32Error(Win32ErrorFromErrno(errno_value)), errno_value) << errno_value;
  }
  // EPERM shares its code with EACCES, which comes first.
  EXPECT_EQ(Win32ErrorFromErrno(EPERM), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ErrnoFromWin32Error(ERROR_ACCESS_DENIED), EACCES);
  EXPECT_EQ(Win32ErrorFromErrno(ELOOP), kErrnoErrorBit | ELOOP);
  EXPECT_EQ(ErrnoFromWin32Error(ERROR_INVALID_DATA), std::nullopt);
}

}  // namespace
