// The tree a walk builds, read by the menu writer (h/menuentry.h) and by
// outside readers: python's JSON reader and a script engine.
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "h/testing/rpcctxoutput.h"
#include "menus/pasteentry.h"
#include "menus/testing/menufixture.h"
#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using nlohmann::ordered_json;

const std::filesystem::path kTestData = std::filesystem::path(OVT_MENUS_DIR) / "testdata";

class MenuWritingTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    builder_.menu_class = Object(Docs::kDocument);
    builder_.view = Object(kView);
    builder_.paste = true;
  }
  void TearDown() override {
    for (const std::string& file : files_) std::filesystem::remove(file);
    MenuTest::TearDown();
  }

  std::string TempFile(const std::string& text) {
    char name[] = "/tmp/menuwriting-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(name) << text;
    files_.push_back(name);
    return name;
  }

  static CommandEntry Entry(const char* text, ObjectId command, const char* callback) {
    return {.kind = Enum(2),
            .text = WytGuiBase::AnsiStr(text),
            .command = Object(command),
            .callback = callback == nullptr ? CJuxValue() : Text(callback)};
  }

  MenuTreeBuilder builder_{S_OK, transaction_, Object(kReport)};
  std::vector<std::string> files_;
};

TEST_F(MenuWritingTest, AWalksTreeReadsBackAsTheMenuElementsInOrder) {
  builder_.clipboard_objects = Object(kMemo);
  CJuxDictionary root = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValueArray entries;
  CJuxDictionary sub_menu;
  CJuxValueArray sub_entries;
  ASSERT_EQ(builder_.SetStarted(entries), S_OK);
  ASSERT_EQ(builder_.AddEntry(entries, Entry("Open", kOpen, nullptr)), S_OK);
  ASSERT_EQ(builder_.SetStarted(entries), S_OK);
  ASSERT_EQ(builder_.AddDictionaryEntries(entries, sub_menu), S_OK);
  ASSERT_EQ(builder_.AddAggregationEntries(sub_menu, Text("More"), CJuxValue(), CJuxValue(),
                                           Text("c>1"), CJuxValue()),
            S_OK);
  ASSERT_EQ(builder_.AddEntry(sub_entries, Entry("Go", kOpen, "go()")), S_OK);
  ASSERT_EQ(builder_.GetMenuEntries(sub_menu, sub_entries), S_OK);
  ASSERT_EQ(builder_.SetStarted(entries), S_OK);
  ASSERT_EQ(builder_.SetStarted(entries), S_OK);
  ASSERT_EQ(builder_.AddEntry(entries, Entry("Back", kOpen, "back()")), S_OK);
  ASSERT_EQ(builder_.SetStarted(entries), S_OK);
  ASSERT_EQ(builder_.AddPasteEntry(entries), S_OK);
  ASSERT_EQ(builder_.GetMenuEntries(root, entries), S_OK);
  ASSERT_EQ(entries.GetCount(), 6u);

  CMenuCtx menu;
  ASSERT_EQ(menu.BeginMenu(WytGuiBase::AnsiStr()), S_OK);
  ASSERT_EQ(ReadMenuEntries(menu, root, false, WytGuiBase::AnsiStr(), 0), S_OK);
  ASSERT_EQ(menu.PopElement(nullptr, true), S_OK);
  const std::string written = GenerateText(menu);

  const auto text = [](const CJuxValue& value) { return JuxLib::CJuxString::ToString(value); };
  const std::string paste_callback =
      text(CJuxDictionary::FromValue(entries[5]).GetEntryValue("callback"));
  const std::string paste_text =
      text(CJuxDictionary::FromValue(entries[5]).GetEntryValue("menutext"));
  ordered_json open = {{"m$type", 2},
                       {"m$text", "Open"},
                       {"m$app", Address(kOpenApp)},
                       {"m$act", Address(kOpen)},
                       {"m$prototype", text(Object(kPrototype).GetReference(false))},
                       {"m$targetwindow", 0},
                       {"m$displayeffect", 0},
                       {"m$checkmark", 0},
                       {"m$usenewtransaction", 0},
                       {"m$sametransaction", 0}};
  ordered_json separator = {{"m$type", 3}};
  ordered_json more = {
      {"m$type", 1},
      {"m$text", "More"},
      {"m$condition", "c>1"},
      {"m$menuEntry",
       ordered_json::array({{{"m$type", 2}, {"m$text", "Go"}, {"m$callback", "go()"}}})}};
  ordered_json back = {{"m$type", 2}, {"m$text", "Back"}, {"m$callback", "back()"}};
  ordered_json paste = {{"m$type", 2}, {"m$text", paste_text}, {"m$callback", paste_callback}};
  const ordered_json expected = {
      {"m$menuEntry", ordered_json::array({open, separator, more, separator, back, paste})}};
  EXPECT_EQ(
      WytGuiTesting::RunProgram({"/usr/bin/python3", (kTestData / "menu_json_check.py").string(),
                                 TempFile(written), TempFile(expected.dump())}),
      0)
      << written;
}

TEST_F(MenuWritingTest, AScriptEngineReadsThePasteCallbackBackByteForByte) {
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  ordered_json cases = ordered_json::array();
  for (const char* name : {"it's", "back\\slash \\' \\\\", "</script><!--<script>",
                           "clef \xF0\x9D\x84\x9E and \xF0\x9F\x98\x80", "line\nbreak\r\t"}) {
    JuxLib::ModelBuilder b;
    b.Names(JuxLib::ObjectKey{kMemo, 0}, {{Docs::kEnglish, name}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    builder_.clipboard_objects = Object(kMemo);
    CJuxValueArray entries;
    ASSERT_EQ(AddClipboardPasteEntry(builder_, entries), S_OK);
    ASSERT_EQ(entries.GetCount(), 1u) << name;
    const std::string callback = Key(entries[0], "callback");
    EXPECT_EQ(callback.find("</"), std::string::npos) << callback;
    cases.push_back(
        {{"callback", callback}, {"address", Address(kMemo)}, {"name", name}, {"icon", ""}});
  }
  EXPECT_EQ(
      WytGuiTesting::RunProgram({"/usr/bin/node", (kTestData / "paste_callback_check.js").string(),
                                 TempFile(cases.dump())}),
      0);
}

}  // namespace
