// Client libraries, control class scripts and symbol images, prepared
// through the kernel into a fresh root.
#include "resources/clientfiles/clientlibrary.h"

#include "resources/symbols/symbolpreparation.h"
#include "resources/testing/clientfilestest.h"
#include "resources/themes/themescache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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

// A language code that is not one path segment names no file: the library
// is refused, traced with its key, and nothing is written for it.
TEST_F(ClientLibraryTest, LanguageCodesThatAreNotOnePathSegmentAreRefusedAndTraced) {
  const std::string trace = (Dir() / "trace.log").string();
  SetSetting("OVT_TRACE", trace);
  JuxLib::ModelBuilder builder;
  builder.Language(JuxLib::MakeId(2600, 60), "dots", "..");
  builder.Language(JuxLib::MakeId(2600, 61), "slashed", "en/x");
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  const std::string model = (Dir() / "refused.json").string();
  std::ofstream(model) << R"({"format": 1, "objects": [
    {"address": "JUX.1.2600.1.62", "class": "ControlObject", "name": "climbing", "values": {
      "languagevariants": [{"language": "dots", "langcontent": {
        "contextension": "js", "contcontent": {"text": "var up;"}}}]}},
    {"address": "JUX.1.2600.1.63", "class": "ControlObject", "name": "nested", "values": {
      "languagevariants": [{"language": "slashed", "langcontent": {
        "contextension": "js", "contcontent": {"text": "var down;"}}}]}}]})";
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelFile(model, error), S_OK) << error;

  const struct {
    JuxLib::ObjectId library;
    const char* traced;
  } cases[] = {
      {JuxLib::MakeId(2600, 62),
       "PrepareClientLibrary: PREPTEST:climbing: Refused: [..] is not one path segment"},
      {JuxLib::MakeId(2600, 63),
       "PrepareClientLibrary: PREPTEST:nested: Refused: [en/x] is not one path segment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.traced);
    EXPECT_EQ(Prepare(kPrepareClientLibrary, c.library), E_INVALIDARG);
    EXPECT_NE(Read(trace).find(c.traced), std::string::npos) << Read(trace);
  }
  EXPECT_EQ(Listing(Path("lib")), "");
  EXPECT_EQ(Listing(Dir().string()).find("PREPTEST:nested"), std::string::npos);
  EXPECT_FALSE(Exists("PREPTEST:climbing_...js"));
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

// The images go below the root whatever its name (a server folder served
// as "/tmp/"), never into a "tmp" beside it.
TEST_F(ClientLibraryTest, SymbolImagesStayBelowARootOfAnyName) {
  const std::filesystem::path server = Dir() / "server";
  std::filesystem::create_directories(server);
  for (const std::string& root : {server.string(), server.string() + "/"}) {
    SCOPED_TRACE(root);
    std::filesystem::remove_all(root_);
    ASSERT_EQ(Prepare(kPrepareSymbol, kStar, JuxLib::CJuxString::FromCStr(root.c_str())), S_OK);
    EXPECT_NE(Listing(server.string() + "/a").find(".png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root_)) << "nothing beside the root";
  }
}

}  // namespace
