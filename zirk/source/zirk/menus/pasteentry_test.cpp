#include "menus/pasteentry.h"

#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

class PasteEntryTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    builder_.view = Object(kView);
    builder_.paste = true;
  }

  // The server clipboard holds `object`.
  static void OnServerClipboard(ObjectId object) { Answer(JuxId_ReadUserValue, 1, Object(object)); }

  CJuxValueArray Added() {
    CJuxValueArray entries;
    EXPECT_EQ(AddClipboardPasteEntry(builder_, entries), S_OK);
    return entries;
  }

  MenuTreeBuilder builder_{S_OK, transaction_, Object(kReport)};
};

TEST_F(PasteEntryTest, TheClipboardObjectComesFromTheCallerOrTheServer) {
  OnServerClipboard(kMemo);
  const struct {
    const char* name;
    bool paste;
    bool client_clipboard;
    CJuxValue given;
    std::uint32_t entries;
    std::size_t server_reads;
  } cases[] = {
      {"no paste", false, false, Object(kReport), 0, 0},
      {"the server's clipboard", true, false, CJuxValue(), 1, 1},
      {"the caller's, with the clipboard on the client", true, true, Object(kReport), 1, 0},
      {"none, with the clipboard on the client", true, true, CJuxValue(), 0, 0},
  };
  std::size_t reads = 0;
  for (const auto& c : cases) {
    builder_.paste = c.paste;
    builder_.client_clipboard = c.client_clipboard;
    builder_.clipboard_objects = c.given;
    EXPECT_EQ(Added().GetCount(), c.entries) << c.name;
    reads += c.server_reads;
    EXPECT_EQ(CallsOf(JuxId_ReadUserValue), reads) << c.name;
  }
}

TEST_F(PasteEntryTest, ARefusedObjectOrPlaceGivesNoEntry) {
  const struct {
    const char* name;
    ObjectId clipboard;
    ObjectId menu_object;
  } cases[] = {
      {"an object the user may not read", kFolder, kReport},
      {"a place that refuses it", kMemo, kFolder},
  };
  for (const auto& c : cases) {
    builder_.clipboard_objects = Object(c.clipboard);
    builder_.menu_object = Object(c.menu_object);
    EXPECT_EQ(Added().GetCount(), 0u) << c.name;
  }
  builder_.clipboard_objects = Text("JUX.1.600.1.12");
  EXPECT_EQ(Added().GetCount(), 0u) << "a text is no object";
}

TEST_F(PasteEntryTest, TheEntryNamesTheObjectAndItsCallbackPastesIt) {
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(Docs::kDocument, {JuxLib::Meta::kObjIcon});
  b.Set(kReport, JuxLib::Meta::kObjIcon, Object(kIcon));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  builder_.clipboard_objects = Object(kReport);
  const CJuxValueArray entries = Added();
  ASSERT_EQ(entries.GetCount(), 1u);
  EXPECT_EQ(Key(entries[0], "menutext"), "Paste: Document [ Report 7 ]");
  EXPECT_EQ(Key(entries[0], "callback"),
            "zirksb.paste('" + Address(kReport) + "', 'Report 7', '" + Address(kIcon) + "')");
}

}  // namespace
