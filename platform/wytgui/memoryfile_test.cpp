/*
 * Runs MemoryFile against real files in a temporary directory. One test builds a file in two steps
 * and reads it back whole; the other covers a target emptied by a new writer and opens that fail.
 * Each writer is closed before its target is looked at, since the contents reach it only then.
 */
#include "wytgui/memoryfile.h"

#include "win/system.h"
#include "wytgui/testing/tempenvtest.h"

#include <cstring>

namespace {

using WytGuiBase::File;
using WytGuiBase::MemoryFile;

class MemoryFileTest : public TempEnvTest {};

TEST_F(MemoryFileTest, WriteWithExtendThenReadWhole) {
  File file((Dir() / "response.htm").string());
  // The length is given because the text starts with a zero byte, which would otherwise end it: 1
  // + 6 + 3 + 7 = 17.
  const std::string body("\0<html>\xEF\xBB\xBF</html>", 17);
  {
    MemoryFile out;
    ASSERT_TRUE(out.Open(file, MemoryFile::Mode::kWrite));
    ASSERT_TRUE(out.Extend(3));
    std::memcpy(out.GetData(), "\xEF\xBB\xBF", 3);
    ASSERT_TRUE(out.Extend(body.size()));
    // GetData is called again, as growing the vector may have moved the bytes.
    std::memcpy(out.GetData() + 3, body.data(), body.size());
    ASSERT_TRUE(out.Close());
  }
  MemoryFile in;
  ASSERT_TRUE(in.Open(file, MemoryFile::Mode::kRead));
  EXPECT_EQ(std::string(in.GetData(), in.GetSize()), "\xEF\xBB\xBF" + body);
  EXPECT_FALSE(in.Extend(1));
  EXPECT_TRUE(in.Close());
  EXPECT_EQ(in.GetSize(), 0u);
}

TEST_F(MemoryFileTest, CreateEmptiesAndFailuresSetLastError) {
  File file((Dir() / "upload.bin").string());
  {
    MemoryFile out;
    ASSERT_TRUE(out.Create(file));
    // The destructor at the end of the block closes and so writes these ten bytes.
    out.Extend(10);
  }
  EXPECT_EQ(file.GetSize(), 10);
  {
    MemoryFile out;
    ASSERT_TRUE(out.Create(file));
  }
  EXPECT_EQ(file.GetSize(), 0);

  MemoryFile missing;
  EXPECT_FALSE(missing.Open(File((Dir() / "none").string()), MemoryFile::Mode::kRead));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(missing.Create(File((Dir() / "no" / "dir").string())));
}

}  // namespace
