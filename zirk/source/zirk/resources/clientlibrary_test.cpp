// Client libraries, control class scripts and symbol images, prepared
// through the kernel into a fresh root.
#include "resources/clientlibrary.h"

#include "resources/symbolpreparation.h"
#include "resources/testing/clientfilestest.h"
#include "resources/themescache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

class ClientLibraryTest : public ClientFilesTest {
 protected:
  static constexpr JuxLib::ObjectId kLib1 = JuxLib::MakeId(2600, 40);
  static constexpr JuxLib::ObjectId kLib2 = JuxLib::MakeId(2600, 41);
  static constexpr JuxLib::ObjectId kStar = JuxLib::MakeId(2600, 50);

  void SetUp() override {
    ClientFilesTest::SetUp();
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelFile(Testdata("libraries.json"), error), S_OK) << error;
  }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
};

// A library without language parts is one script of its scripts, its image
// beside it, its scripts and styles not written singly; with language parts
// one file per served language (German falls back to English), no plain one.
TEST_F(ClientLibraryTest, LibrariesJoinTheirScripts) {
  ASSERT_EQ(Prepare(kPrepareClientLibrary, kLib1), S_OK);
  ASSERT_EQ(Prepare(kPrepareClientLibrary, kLib2), S_OK);
  EXPECT_EQ(Listing(Path("lib")),
            "PREPTEST:lib1.js 11 1\nPREPTEST:lib1/\nPREPTEST:lib1/img.png 8 1\nPREPTEST:lib2_en.js "
            "27 1\n");
  EXPECT_EQ(Read(Path("lib/PREPTEST:lib1.js")), "\xEF\xBB\xBFvar s1;\n");
  EXPECT_EQ(Read(Path("lib/PREPTEST:lib2_en.js")), "\xEF\xBB\xBFvar s2 = OVT.A;\nvar en;\n");
  EXPECT_EQ(Prepare(kPrepareClientLibrary, kLib1, JuxLib::CJuxValue()), E_INVALIDARG);
}

// A dispatcher prepares the control classes the kernel lists: every single
// file, the class's scripts with the constants, and a language file only for
// a script payload.
TEST_F(ClientLibraryTest, ControlClassesOfADispatcher) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherE), S_OK);
  EXPECT_EQ(Read(Path("PREPTEST:dispe/PREPTEST:ctl1.js")), "\xEF\xBB\xBFvar c1 = 1;\n");
  EXPECT_TRUE(Exists("PREPTEST:dispe/PREPTEST:ctl1/c1.js"));
  EXPECT_TRUE(Exists("PREPTEST:dispe/PREPTEST:ctl1/c1.png"));
  EXPECT_FALSE(Exists("PREPTEST:dispe/PREPTEST:ctl1_en.js")) << "a style payload is no script";
  EXPECT_EQ(Read(Path("PREPTEST:dispe/PREPTEST:ctl2_en.js")), "\xEF\xBB\xBFvar c2en;\n");
  EXPECT_EQ(Read(Path("PREPTEST:dispe/PREPTEST:ctl2_de.js")), "\xEF\xBB\xBFvar c2de;\n");
  EXPECT_FALSE(Exists("PREPTEST:dispe/PREPTEST:ctl2.js")) << "no scripts of its own";
}

struct FileState {
  ino_t inode = 0;
  nlink_t links = 0;
  time_t modified = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};

FileState StateOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  return {status.st_ino, status.st_nlink, status.st_mtime};
}

// Each theme gets the image; a theme of the same effective time links the
// first file, one of another time gets a copy of its own time; an empty
// image leaves no file; a second run writes nothing.
TEST_F(ClientLibraryTest, SymbolImagesInEveryTheme) {
  ASSERT_EQ(GetThemeIdent(Object(JuxId_BuiltInTheme)), "a");
  ASSERT_EQ(Prepare(kPrepareSymbol, kStar), S_OK);
  const std::string name = "JUX.1.2600.1.50.png";
  std::string listing;
  for (const char* theme : {"a", "b", "c"}) listing += Listing(Path(theme));
  EXPECT_EQ(listing.find(".gif"), std::string::npos) << listing;
  std::string file_name;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("a"))) {
    if (entry.is_regular_file()) file_name = std::filesystem::relative(entry.path(), Path("a"));
  }
  ASSERT_NE(file_name.find(name), std::string::npos) << listing;
  const FileState a = StateOf(Path("a/" + file_name));
  const FileState b = StateOf(Path("b/" + file_name));
  const FileState c = StateOf(Path("c/" + file_name));
  EXPECT_EQ(a.inode, c.inode) << "no theme date: the symbol's, shared";
  EXPECT_EQ(a.links, 2u);
  EXPECT_NE(a.inode, b.inode);
  EXPECT_GT(b.modified, a.modified) << "the theme's later date";

  ASSERT_EQ(Prepare(kPrepareSymbol, kStar), S_OK);
  EXPECT_EQ(StateOf(Path("a/" + file_name)), a);
  EXPECT_EQ(StateOf(Path("b/" + file_name)), b);
  EXPECT_EQ(StateOf(Path("c/" + file_name)), c);
}

}  // namespace
