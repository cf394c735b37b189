/*
 * Checks that DebugAbort reaches both stderr and the trace file, and that the newest error wins
 * whether it was set as text or as a system error.
 */
#include "wytgui/debugabort.h"

#include "win/system.h"
#include "wytgui/testing/tempenvtest.h"

#include <cerrno>
#include <fstream>

namespace {

using namespace WytGuiBase;

class DebugAbortTest : public TempEnvTest {};

TEST_F(DebugAbortTest, StopsWithFormattedMessageOnStderrAndTrace) {
  std::string trace = (Dir() / "trace.log").string();
  SetSetting("OVT_TRACE", trace);
  void* pointer = reinterpret_cast<void*>(0x7f0000001234);
  // The abort happens in a child process, so the parent can go on to read the trace file it left
  // behind.
  EXPECT_DEATH(DebugAbort("Pointer value %p not within supported range", pointer),
               "DebugAbort: Pointer value 0x7f0000001234 not within supported range");
  std::ifstream in(trace);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_TRUE(line.ends_with(
      "wytgui L1 DebugAbort: Pointer value 0x7f0000001234 not within supported range"))
      << line;
}

TEST_F(DebugAbortTest, ErrorMessageTellsOfTheLatestFailure) {
  EXPECT_EQ(GetErrorMessage(E_ABORT), "Operation aborted");
  SetErrorMessage("invalid JSON value");
  EXPECT_EQ(GetErrorMessage(), "invalid JSON value");
  SetSystemError(ENOSPC);
  EXPECT_EQ(GetErrorMessage(), "No space left on device");
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  // An empty text counts as none kept, so the message comes from the system error set next.
  SetErrorMessage("");
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_EQ(GetErrorMessage(), "The data is invalid.");
}

}  // namespace
