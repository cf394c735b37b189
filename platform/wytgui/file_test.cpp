#include "wytgui/file.h"

#include "win/system.h"
#include "wytgui/debugabort.h"
#include "wytgui/testing/tempenvtest.h"

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using WytGuiBase::Directory;
using WytGuiBase::File;
using WytGuiBase::FileType;

class FileTest : public TempEnvTest {
 protected:
  File Write(const std::string& name, const std::string& bytes) {
    fs::path path = Dir() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return File(path.string());
  }
};

TEST_F(FileTest, UniqueTemporaryFilesAreCreatedPrivately) {
  File first(FileType::kTemporary, "output.htm", true);
  File second(FileType::kTemporary, "output.htm", true);
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_NE(first.GetPath(), second.GetPath());
  EXPECT_TRUE(first.GetPath().starts_with((Dir() / "base" / "output-").string()));
  EXPECT_EQ(first.GetExtension(), "htm");
  EXPECT_TRUE(first.Exists());
  EXPECT_EQ(first.GetSize(), 0);
  struct stat status;
  ASSERT_EQ(::stat(first.GetPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  File dump(FileType::kTemporary, ".xml", true);
  EXPECT_TRUE(dump.GetTail().starts_with("ovt-"));
  EXPECT_EQ(dump.GetExtension(), "xml");

  File bare(FileType::kTemporary, "zirkdump.js", false);
  EXPECT_EQ(bare.GetPath(), (Dir() / "base" / "zirkdump.js").string());
  EXPECT_FALSE(bare.Exists());

  File escaped(FileType::kTemporary, "../../escape.txt", false);
  EXPECT_EQ(escaped.GetPath(), (Dir() / "base" / ".._.._escape.txt").string());
}

TEST_F(FileTest, UniqueFilesInAGivenDirectoryKeepTheirNameAsPrefix) {
  Directory here(Dir().string());
  File first = File::MakeUnique(here, "zirk.htm");
  File second = File::MakeUnique(here, "zirk.htm");
  ASSERT_TRUE(first.Exists());
  EXPECT_NE(first.GetPath(), second.GetPath());
  EXPECT_TRUE(first.GetTail().starts_with("zirk-"));
  EXPECT_EQ(first.GetExtension(), "htm");
  struct stat status;
  ASSERT_EQ(::stat(first.GetPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  EXPECT_TRUE(File::MakeUnique(here, "../up.htm").GetPath().starts_with(Dir().string() + "/"));
  EXPECT_TRUE(File::MakeUnique(Directory(), "zirk.htm").IsEmpty());
  EXPECT_TRUE(File::MakeUnique(Directory((Dir() / "missing").string()), "zirk.htm").IsEmpty());
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileTest, PathPartsAcceptWindowsSeparators) {
  struct Case {
    const char* path;
    const char* tail;
    const char* base;
    const char* extension;
  } cases[] = {
      {"C:\\upload\\report.final.PDF", "report.final.PDF", "report.final", "PDF"},
      {"\\\\?\\dir\\name", "name", "name", ""},
      {"dir/sub/", "sub", "sub", ""},
      {"archive.tar.gz", "archive.tar.gz", "archive.tar", "gz"},
  };
  for (const Case& c : cases) {
    File file(c.path);
    EXPECT_EQ(file.GetTail(), c.tail) << c.path;
    EXPECT_EQ(file.GetBasename(), c.base) << c.path;
    EXPECT_EQ(file.GetExtension(), c.extension) << c.path;
  }
  EXPECT_EQ(File("\\\\?\\C:\\dir\\name").GetPath(), "C:/dir/name");
}

TEST_F(FileTest, CopyLinkCompareAndRemove) {
  File original = Write("a.txt", "same content");
  File other = Write("b.txt", "same CONTENT");
  File copy((Dir() / "copy.txt").string());
  File link((Dir() / "link.txt").string());

  EXPECT_FALSE(File::IsEqualContent(original, other, -1));
  EXPECT_TRUE(File::IsEqualContent(original, other, 5));
  EXPECT_FALSE(File::IsEqualContent(original, copy, -1));

  ASSERT_TRUE(File::Copy(original, copy));
  EXPECT_TRUE(File::IsEqualContent(original, copy, -1));
  ASSERT_TRUE(File::Copy(other, copy));
  EXPECT_TRUE(File::IsEqualContent(other, copy, -1));

  ASSERT_TRUE(File::CreateHardLinkA(original, link));
  EXPECT_FALSE(File::CreateHardLinkA(other, link));
  EXPECT_EQ(fs::hard_link_count(original.GetPath()), 2u);

  EXPECT_TRUE(link.Remove(true));
  EXPECT_FALSE(link.Remove(true));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(WytGuiBase::GetErrorMessage(), "No such file or directory");
  EXPECT_EQ(link.GetSize(), -1);
}

TEST_F(FileTest, CreateEmptiesAndModificationTimeToTheSecond) {
  File file = Write("times.txt", "content");
  EXPECT_EQ(file.GetSize(), 7);
  ASSERT_TRUE(file.Create());
  EXPECT_EQ(file.GetSize(), 0);

  constexpr std::int64_t kStamp = 1700000000;
  ASSERT_TRUE(file.SetModificationTime(kStamp));
  std::int64_t seconds = 0;
  ASSERT_TRUE(file.GetModificationTime(&seconds));
  EXPECT_EQ(seconds, kStamp);

  Directory here(Dir().string());
  File made(here, "zirk.htm", true);
  EXPECT_TRUE(made.Exists());
  EXPECT_FALSE(File((Dir() / "none").string()).GetModificationTime(&seconds));
  // A birth time, where kept, is not moved with the modification time.
  if (file.GetCreationTime(&seconds)) {
    EXPECT_NE(seconds, kStamp);
  }
  EXPECT_FALSE(File((Dir() / "none").string()).GetCreationTime(&seconds));
}

TEST_F(FileTest, MakeTailCutsAndMakesNamesSafe) {
  EXPECT_EQ(File::MakeTail("Report", "pdf"), "Report.pdf");
  EXPECT_EQ(File::MakeTail("a/b\\c:d", "t/x"), "a_b_c_d.t_x");
  EXPECT_EQ(File::MakeTail("..", ""), "_");
  EXPECT_EQ(File::MakeTail(std::string(300, 'n'), "txt").size(), 255u);
  // "é" is two bytes: the cut falls before it, not inside.
  EXPECT_EQ(File::MakeTail("abc\xC3\xA9", "txt", 8), "abc.txt");
}

// The extension read in place is the one the standard library's path gives
// for the normalised path.
TEST(DirectoryEntryTest, ExtensionOfReadsInPlaceWhatThePathsExtensionIs) {
  const char* const paths[] = {"report.final.pdf",
                               "dir/a.js",
                               "dir.d/name",
                               ".bashrc",
                               "dir/.hidden",
                               "..a",
                               "..",
                               ".",
                               "a.",
                               "a.b/",
                               "a.b//",
                               "dir\\sub.x\\file.css",
                               "\\\\?\\c.zip",
                               "/",
                               "",
                               "lib/part3.scss"};
  for (const char* path : paths) {
    const WytGuiBase::DirectoryEntry entry(path);
    std::string expected = fs::path(entry.GetPath()).extension().string();
    if (!expected.empty()) expected.erase(0, 1);
    EXPECT_EQ(WytGuiBase::DirectoryEntry::ExtensionOf(path), expected) << path;
    EXPECT_EQ(entry.GetExtension(), expected) << path;
  }
}

}  // namespace
