#include "wytgui/writestream.h"

#include "wytgui/memoryfile.h"
#include "wytgui/testing/tempenvtest.h"

namespace {

using WytGuiBase::File;
using WytGuiBase::MemoryFile;
using WytGuiBase::WriteStream;

class WriteStreamTest : public TempEnvTest {};

TEST_F(WriteStreamTest, SmallAndLargeWritesKeepTheirOrder) {
  File file((Dir() / "zirkdump.js").string());
  std::string expected;
  WriteStream stream;
  ASSERT_TRUE(stream.Open(file));
  for (std::size_t size : {10u, 70000u, 5u, 65530u, 1u, 200000u}) {
    std::string piece(size, static_cast<char>('a' + size % 26));
    ASSERT_TRUE(stream.Write(piece));
    expected += piece;
  }
  ASSERT_TRUE(stream.Close());

  MemoryFile written;
  ASSERT_TRUE(written.Open(file, MemoryFile::Mode::kRead));
  EXPECT_TRUE(std::string(written.GetData(), written.GetSize()) == expected);
}

TEST_F(WriteStreamTest, UnopenedStreamRefusesWrites) {
  WriteStream stream;
  EXPECT_FALSE(stream.Open(File((Dir() / "no" / "dir").string())));
  EXPECT_FALSE(stream.Write("x"));
}

}  // namespace
