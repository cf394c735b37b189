#include "com/filedescriptor.h"

#include "com/syserror.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A pipe whose ends close with the test.
struct Pipe {
  Pipe() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    read_end = ends[0];
    write_end = ends[1];
  }
  ~Pipe() {
    if (read_end >= 0) close(read_end);
    if (write_end >= 0) close(write_end);
  }
  void CloseWriteEnd() {
    close(write_end);
    write_end = -1;
  }
  int read_end = -1;
  int write_end = -1;
};

TEST(ScopedFdTest, ClosesItsDescriptorOnceAtTheEndOfTheScope) {
  int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    ScopedFd held(fd);
    EXPECT_TRUE(held.IsValid());
    EXPECT_EQ(held.Get(), fd);
  }
  EXPECT_FALSE(IsOpen(fd));

  fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ScopedFd closed(fd);
  EXPECT_EQ(closed.Close(), S_OK);
  EXPECT_FALSE(IsOpen(fd));
  EXPECT_FALSE(closed.IsValid());
  // Nothing is left to close.
  EXPECT_EQ(closed.Close(), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
}

TEST(ScopedFdTest, HoldsNothingForAFailedOpen) {
  ScopedFd missing(open("/nonexistent/ovt-file", O_RDONLY | O_CLOEXEC));
  EXPECT_FALSE(missing.IsValid());
}

TEST(FileDescriptorTest, ReadFullStopsOnlyAtTheEndOfTheFile) {
  Pipe pipe;
  // Pieces arrive one by one: each read returns only part of what is asked.
  std::thread writer([&] {
    for (const char* piece : {"ab", "cde", "f"}) {
      ASSERT_TRUE(WriteAll(pipe.write_end, piece, std::char_traits<char>::length(piece)));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pipe.CloseWriteEnd();
  });
  char data[16] = {};
  EXPECT_EQ(ReadFull(pipe.read_end, data, 4), 4);
  EXPECT_EQ(std::string(data, 4), "abcd");
  EXPECT_EQ(ReadFull(pipe.read_end, data, sizeof data), 2);
  EXPECT_EQ(std::string(data, 2), "ef");
  writer.join();
  EXPECT_EQ(ReadFull(pipe.read_end, data, sizeof data), 0);
}

TEST(FileDescriptorTest, WriteAllGoesOnAfterShortWrites) {
  Pipe pipe;
  // More than a pipe holds: the writer's calls come back short.
  const std::string text(1 << 20, 'x');
  std::string read(text.size(), '\0');
  long got = -1;
  std::thread reader([&] { got = ReadFull(pipe.read_end, read.data(), read.size()); });
  EXPECT_TRUE(WriteAll(pipe.write_end, text.data(), text.size()));
  reader.join();
  EXPECT_EQ(got, static_cast<long>(text.size()));
  EXPECT_EQ(read, text);
}

TEST(FileDescriptorTest, FailuresLeaveErrnoSet) {
  char byte = 0;
  errno = 0;
  EXPECT_EQ(ReadFull(-1, &byte, 1), -1);
  EXPECT_EQ(errno, EBADF);
  errno = 0;
  EXPECT_FALSE(WriteAll(-1, &byte, 1));
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
