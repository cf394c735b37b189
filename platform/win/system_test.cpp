#include "win/system.h"

#include "win/interlocked.h"
#include "win/thread.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemTest, LastErrorIsPerThread) {
  SetLastError(ERROR_INVALID_DATA);
  DWORD other = 1;
  ScopedHandle thread(CreateNamedThread(
      "last error", 0,
      [](void* out) -> DWORD {
        *static_cast<DWORD*>(out) = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
      },
      &other));
  WaitForSingleObject(thread.Get(), INFINITE);
  EXPECT_EQ(other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST(SystemTest, ErrorTexts) {
  SetLastErrorFromErrno(ENOENT);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetLastSystemErrorText(), "No such file or directory");
  EXPECT_EQ(HRESULT_FROM_WIN32(GetLastError()), static_cast<HRESULT>(0x80070002));

  SetLastErrorFromErrno(ELOOP);
  EXPECT_EQ(GetLastSystemErrorText(), "Too many levels of symbolic links");

  SetLastError(ERROR_INVALID_DATA);
  EXPECT_EQ(GetLastSystemErrorText(), "The data is invalid.");

  SetLastError(ERROR_SUCCESS);
  errno = EACCES;
  EXPECT_EQ(GetLastSystemErrorText(), "Permission denied");
}

TEST(SystemTest, ProcessorCountAndInterlocked) {
  EXPECT_GE(GetProcessorCount(), 1u);

  volatile LONG count = 0;
  EXPECT_EQ(InterlockedIncrement(&count), 1);
  EXPECT_EQ(InterlockedDecrement(&count), 0);
  EXPECT_EQ(InterlockedExchange(&count, 5), 0);
  EXPECT_EQ(InterlockedCompareExchange(&count, 7, 4), 5);
  EXPECT_EQ(InterlockedCompareExchange(&count, 7, 5), 5);
  EXPECT_EQ(count, 7);
  volatile LONGLONG wide = LONGLONG{1} << 40;
  EXPECT_EQ(InterlockedIncrement64(&wide), (LONGLONG{1} << 40) + 1);
}

}  // namespace
