/*
 * Checks which DUMPJSON values turn dumping on, then writes real dumps in a temporary environment
 * and compares their contents and permission bits with what a small menu tree must give. BuildMenu
 * fills the fixture's element stack, PageDataDump::Write or ElementStack::GenerateOutput turns
 * that tree into files, and ExpectMenuDumps reads them back. The test that writes twice releases
 * the first tree before it builds the next on the same stack.
 */
#include "h/pagedatadump.h"

#include "h/elementstack.h"
#include "h/strbuffer.h"
#include "h/testing/bufferservice.h"
#include "h/testing/testschemas.h"
#include "wytgui/directory.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace TestSchemas;
namespace fs = std::filesystem;

TEST(PageDataDumpTest, OnlyYesInAnyCaseTurnsDumpingOn) {
  struct Case {
    const char* value;
    bool on;
  } cases[] = {
      {"yes", true},   {"YES", true}, {"yEs", true},   {"no", false},   {"1", false},
      {"true", false}, {"", false},   {"yes ", false}, {"yess", false},
  };
  // The whole value has to match, so one trailing blank or letter, as in "yes " and "yess", keeps
  // dumping off.
  for (const Case& c : cases) EXPECT_EQ(IsDumpJsonEnabled(c.value), c.on) << c.value;
}

class PageDataDumpFileTest : public TempEnvTest {
 protected:
  static std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static unsigned Mode(const fs::path& path) {
    struct stat status {};
    // lstat reports a link itself rather than its target, so a link in place of a dump would show
    // its own mode; the mask drops the file type bits.
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
  }

  // A menu with one entry whose text is `text`.
  void BuildMenu(const char* text) {
    // The second push nests the entry in the menu, and the two pops close them in reverse. A
    // failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
    ASSERT_EQ(stack_.Push(&kMenuSchema, kMenuEntry, nullptr, true), S_OK);
    ASSERT_EQ(stack_.SetAttribute(kMenuText, ElementValue::Text(text)), S_OK);
    ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
    ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
  }

  // The three dumps of the menu of BuildMenu, private to the user.
  void ExpectMenuDumps(const fs::path& js, const char* text) {
    // `text` goes into the expected strings as it is, so callers must pass nothing that JSON or
    // XML escapes.
    std::string entry = std::string(R"({"m$menuEntry":[{"m$text":")") + text + "\"}]}";
    EXPECT_EQ(Read(js), entry);
    EXPECT_EQ(Read(fs::path(js).replace_extension(".js0")),
              std::string(R"({"Ma":[{"e":")") + text + "\"}]}");
    EXPECT_EQ(Read(fs::path(js).replace_extension(".xml")), std::string(ElementStack::kXmlHeader) +
                                                                R"(<Menu><MenuEntry text=")" +
                                                                text + R"("/></Menu>)");
    for (const char* extension : {".js", ".js0", ".xml"}) {
      EXPECT_EQ(Mode(fs::path(js).replace_extension(extension)), 0600u) << extension;
    }
    EXPECT_EQ(Mode(js.parent_path()), 0700u);
  }

  ElementStack stack_;
};

TEST_F(PageDataDumpFileTest, WritesThreeOwnerOnlyFilesAndReplacesThem) {
  WytGuiBase::Directory directory(WytGuiBase::DirectoryType::kBase);
  ASSERT_TRUE(directory.AppendUnique("zirkdump", true));
  PageDataDump dump(directory);
  EXPECT_EQ(fs::path(dump.GetPath()), fs::path(directory.GetPath()) / "zirkdump.js");

  BuildMenu("Open");
  dump.Write(*stack_.GetRoot());
  ExpectMenuDumps(dump.GetPath(), "Open");

  stack_.ReleaseNodes();
  BuildMenu("Close");
  dump.Write(*stack_.GetRoot());
  ExpectMenuDumps(dump.GetPath(), "Close");
}

// DUMPJSON is read once per process; CTest runs each test in a process of
// its own.
TEST_F(PageDataDumpFileTest, GenerateOutputDumpsWhenDumpJsonIsYes) {
  // Has to come before the first GetPageDataDump call of the process, since a later change of the
  // setting is not seen.
  SetSetting("DUMPJSON", "YES");
  const PageDataDump* dump = GetPageDataDump();
  ASSERT_NE(dump, nullptr);
  fs::path js = dump->GetPath();
  EXPECT_EQ(js.parent_path().parent_path(), Dir() / "base");
  EXPECT_EQ(js.parent_path().filename().string().rfind("zirkdump-", 0), 0u);

  // A service without a buffer still gets the dumps written.
  BuildMenu("Open");
  TestBufferService service;
  service.result = E_FAIL;
  // The service's failure is what the caller gets back, yet all three files must be there.
  EXPECT_EQ(stack_.GenerateOutput(ElementStack::kOutputJson, &service), E_FAIL);
  ExpectMenuDumps(js, "Open");
}

}  // namespace
