/*
 * Runs replacements in the fixture's private directory and compares what a reader finds under the
 * target's name before and after each step. The first test drives FileReplacement directly; the
 * second goes through MemoryFile and the copy and link functions of File. Both also list the
 * directory, since a part left behind would show up there as an extra name.
 */
#include "wytgui/replacement.h"

#include "wytgui/file.h"
#include "wytgui/memoryfile.h"
#include "wytgui/testing/tempenvtest.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using WytGuiBase::File;
using WytGuiBase::FileReplacement;
using WytGuiBase::MemoryFile;

class ReplacementTest : public TempEnvTest {
 protected:
  std::string Path(const char* name) { return (Dir() / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Leaves out "base", the name the fixture gives to the base library's temporary directory, which
  // may appear here beside the test's own files.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
      if (entry.path().filename() != "base") names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// Until it is committed the earlier file is what a reader sees; an
// abandoned or failed replacement leaves it whole and no part behind.
TEST_F(ReplacementTest, TheTargetChangesOnlyWhole) {
  const std::string target = Path("ovtscript.js");
  Put(target, "earlier");
  {
    FileReplacement unfinished(target);
    ASSERT_TRUE(unfinished.IsOpen());
    ASSERT_TRUE(unfinished.Write("new", 3));
    EXPECT_EQ(Read(target), "earlier");
    // The target and the part beside it.
    EXPECT_EQ(Names().size(), 2u);
  }
  // Leaving the scope without Commit ran the destructor, which removed the part.
  EXPECT_EQ(Read(target), "earlier");
  EXPECT_EQ(Names(), std::vector<std::string>{"ovtscript.js"});

  FileReplacement whole(target);
  ASSERT_TRUE(whole.Write("new", 3));
  ASSERT_TRUE(whole.Commit());
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"ovtscript.js"});

  // The directory does not exist, so no part can be created; Commit then fails for want of an open
  // file.
  FileReplacement nowhere(Path("missing/x.js"));
  EXPECT_FALSE(nowhere.IsOpen());
  EXPECT_FALSE(nowhere.Commit());
  EXPECT_FALSE(FileReplacement("").IsOpen());

  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  FileReplacement owner_only(target);
  // Nothing was written, so an empty file replaces the target; only its mode matters here.
  ASSERT_TRUE(owner_only.Commit());
  struct stat status;
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "the earlier file's permissions stay";
}

// A memory file discarded, a copy and a link all keep the target whole; a
// link taken before a replacement keeps the earlier bytes.
TEST_F(ReplacementTest, WritersReplaceTheTargetWhole) {
  const std::string target = Path("a.css");
  Put(target, "earlier");
  const std::string linked = Path("b.css");
  // From here "b.css" is a second name for the file that "a.css" names.
  ASSERT_TRUE(File::ReplaceByHardLink(File(target), File(linked)));
  {
    MemoryFile out;
    ASSERT_TRUE(out.Create(File(target)));
    ASSERT_TRUE(out.Extend(4));
    out.Discard();
  }
  EXPECT_EQ(Read(target), "earlier");
  {
    MemoryFile out;
    ASSERT_TRUE(out.Create(File(target)));
    // Extended but never filled, so the two bytes read back as zeros.
    ASSERT_TRUE(out.Extend(2));
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(Read(target), std::string(2, '\0'));
  // The replacement gave "a.css" a new file instead of writing into the old one, which "b.css"
  // still names. Writing in place would have changed both.
  EXPECT_EQ(Read(linked), "earlier");

  Put(Path("c.css"), "copied");
  ASSERT_TRUE(File::Copy(File(Path("c.css")), File(linked)));
  EXPECT_EQ(Read(linked), "copied");
  ASSERT_TRUE(File::ReplaceByHardLink(File(Path("c.css")), File(target)));
  struct stat status;
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  // "c.css" and "a.css" now name one file, hence two links.
  EXPECT_EQ(status.st_nlink, 2u);
  // A missing source must fail before the target is touched.
  EXPECT_FALSE(File::ReplaceByHardLink(File(Path("none")), File(target)));
  EXPECT_EQ(Read(target), "copied");
  // "a.css", "b.css" and "c.css"; a forgotten part would make it four.
  EXPECT_EQ(Names().size(), 3u);
}

}  // namespace
