// The context menu of an object list's rows in the List: the menu the
// attribute gives its rows, the option text it is asked for with, the
// application entries written and the state tip over a short list.
#include "juxlib/juxruntime.h"
#include "lists/testdata/listviewfixture.h"
#include "references/menuoptionstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using knav_testing::Bit;
using knav_testing::Text;
using knav_testing::ValueList;

// The view flag that lets an object list carry its row menu. The cases below show that it also
// takes a card view or display option 3.
constexpr std::uint64_t kRowMenus = Bit(18);

// Builds one kernel menu entry. A null `app` leaves "actapp" unset, so the list refuses the entry
// even with type 2, the type of an application entry.
CJuxDictionary Entry(std::int64_t type, const char* app, const char* text) {
  CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(entry.SetEntryValue("menutype", JuxLib::CJuxInteger::FromInt64(type)), S_OK);
  EXPECT_EQ(entry.SetEntryValue("menutext", Text(text)), S_OK);
  if (app != nullptr) {
    EXPECT_EQ(entry.SetEntryValue("actapp", Text(app)), S_OK);
  }
  return entry;
}

class RowMenusTest : public knav_testing::ListViewFixture {
 protected:
  // The row menu attribute must belong to both attribute classes before a test sets it: Offer
  // gives it to an object attribute, and the value list test to a string attribute.
  void SetUp() override {
    ListViewFixture::SetUp();
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {JuxTools::kAttributeRowMenu});
    b.AddClassAttributes(JuxLib::Meta::kStringAttribute, {JuxTools::kAttributeRowMenu});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The attribute gives its rows the menu, whose entries the kernel answers.
  void Offer(std::initializer_list<CJuxValue> entries, const char* state_text = nullptr) {
    // GetMenu finds the menu through this value; without it the list returns before it asks the
    // kernel for entries.
    Model({{kDocuments, JuxTools::kAttributeRowMenu, ValueList({Object(kRowMenu)})}});
    CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(menu.SetEntry("menuentries", ValueList(entries)), S_OK);
    if (state_text != nullptr) {
      EXPECT_EQ(menu.SetEntryValue("menustatetext", Text(state_text)), S_OK);
    }
    const CJuxValue answer = menu;
    // Answer counts the arguments behind the transaction from 1, so 2 is the menu dictionary after
    // the option text. The recorded `arguments` count from 0, so that option text is arguments[0]
    // in the checks below. The answer is captured by value because the script runs after Offer has
    // returned.
    Script(JuxId_GetObjectMenu,
           [answer](JuxLib::CJuxMethod& method) { Answer(method, 2, answer); });
  }
  // The page of a list with `rows` rows in a card view.
  std::string Write(std::int32_t rows) {
    auto list = Bound(kDocuments);
    EXPECT_EQ(list->BeginList(0, 0, 0, "p1", "cv", rows, rows, 0, 0, 0, 0, 0, 0), S_OK);
    EXPECT_EQ(list->EndList(0, 0, nullptr), S_OK);
    return Page();
  }
};

// Of the four entries just the first passes both conditions, type 2 and an application. The second
// fails for its missing application, the other two for their type.
TEST_F(RowMenusTest, OnlyApplicationEntriesAreWrittenIntoTheList) {
  site->flags = kRowMenus;
  Offer({Entry(2, "JUX.1.2000.1.9", "Open"), Entry(2, nullptr, "No application"),
         Entry(1, "JUX.1.2000.1.8", "Submenu"), Entry(3, nullptr, "")});
  const std::string xml = Write(7);
  EXPECT_NE(xml.find("Open"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("No application"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Submenu"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("BackgroundTip"), std::string::npos) << "no state tip without bit 56";
  // Compares positions in the page: the first entry must start after the opening List tag. A page
  // without a List gives npos, which fails the comparison too.
  const std::size_t list = xml.find("<List ");
  EXPECT_LT(list, xml.find("<MenuEntry")) << "the entries are children of List";
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetObjectMenu);
  // Seven rows, one call: the menu is asked once for the list and not once for a row.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, JuxLib::CJuxObject::FromValue(Object(kUser)));
  const std::string menu =
      JuxLib::CJuxString::ToString(JuxLib::CJuxObject::FromValue(Object(kRowMenu)).GetAddress());
  const std::string documents =
      JuxLib::CJuxString::ToString(JuxLib::CJuxObject::FromValue(Object(kDocuments)).GetAddress());
  const std::string folder =
      JuxLib::CJuxString::ToString(JuxLib::CJuxObject::FromValue(Object(kFolder)).GetAddress());
  // The option text names the menu, then the current object (the folder), then the list's
  // attribute. "[create:0]" is there because bit 17 is clear in the flags.
  EXPECT_EQ(JuxLib::CJuxString::ToString(calls[0].arguments[0]),
            "[weightedmenu:" + menu + "][create:0];" + folder + ";;" + documents + ";;;0;;");
  // NameContextMenu swaps the "[weightedmenu:" prefix for "[ctxmenu:" and keeps the rest, so the
  // two texts must agree in everything after the prefix.
  EXPECT_NE(xml.find("ctxmenu=\"[ctxmenu:" + menu + "][create:0];" + folder + ";;" + documents +
                     ";;;0;;\""),
            std::string::npos)
      << "the same menu, asked as a context menu: " << xml;
}

// One combination of flags, view and options. In `view_kind` an empty text is a table, "cv" cards,
// "pg" pages and "tn" thumbnails; `option3` says whether the site's dispatcher options hold 3.
struct WhenCase {
  const char* what;
  std::uint64_t flags;
  const char* view_kind;
  std::int32_t rows;
  bool option3;
  bool written;
};

// Bit 18 is needed in each written case. Cards then need nothing more, a table and pages need
// option 3, and thumbnails need option 3 and an empty list.
TEST_F(RowMenusTest, WrittenForObjectListsWithBit18InCardsOrByDisplayOption3) {
  const WhenCase cases[] = {
      {"cards", kRowMenus, "cv", 9, false, true},
      {"without bit 18", 0, "cv", 9, true, false},
      {"a table with option 3", kRowMenus, "", 9, true, true},
      {"a table without option 3", kRowMenus, "", 9, false, false},
      {"pages with option 3", kRowMenus, "pg", 9, true, true},
      {"thumbnails with option 3 and rows", kRowMenus, "tn", 9, true, false},
      {"thumbnails with option 3 and no rows", kRowMenus, "tn", 0, true, true},
  };
  // Offered once for the whole table: the cases change the flags, options and view, while the menu
  // and its scripted answer stay in force.
  Offer({Entry(2, "JUX.1.2000.1.9", "Open")});
  for (const WhenCase& c : cases) {
    site->flags = c.flags;
    // Without option 3 the set still holds another number, so the case shows that 3 itself is
    // looked for and not merely a set with something in it.
    site->dispatcher_options = c.option3 ? std::set<std::int32_t>{3} : std::set<std::int32_t>{99};
    auto list = Bound(kDocuments);
    EXPECT_EQ(list->BeginList(0, 0, 0, "p1", c.view_kind, c.rows, c.rows, 0, 0, 0, 0, 0, 0), S_OK);
    EXPECT_EQ(list->EndList(0, 0, nullptr), S_OK);
    EXPECT_EQ(Page().find("<MenuEntry") != std::string::npos, c.written) << c.what;
  }
  // The same menu, flag and card view as in the first case, now on the titles attribute, so that
  // the kind of list is the one thing that can keep the entries out.
  site->flags = kRowMenus;
  Model({{kTitles, JuxTools::kAttributeRowMenu, ValueList({Object(kRowMenu)})}});
  auto values = Bound(kTitles);
  EXPECT_EQ(values->BeginList(0, 0, 0, "p1", "cv", 1, 1, 0, 0, 0, 0, 0, 0), S_OK);
  EXPECT_EQ(values->EndList(0, 0, nullptr), S_OK);
  EXPECT_EQ(Page().find("<MenuEntry"), std::string::npos) << "a value list has none";
}

// Covers the two early returns of WriteRowContextMenus: no menu on the attribute, and a menu whose
// answer has no entries. Bit 56 and a single row would otherwise allow a state tip.
TEST_F(RowMenusTest, WithoutAMenuOrEntriesNothingIsWritten) {
  site->flags = kRowMenus | Bit(56);
  Script(JuxId_GetObjectMenu, [](JuxLib::CJuxMethod&) {});
  EXPECT_EQ(Write(1).find("<MenuEntry"), std::string::npos);
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetObjectMenu).empty())
      << "an attribute without a row menu asks for none";
  // The menu has a state text but an empty entry list. The count of 0 returns before
  // WriteStateTip, so the text isn't shown.
  Offer({}, "state");
  const std::string xml = Write(1);
  EXPECT_EQ(xml.find("<MenuEntry"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("BackgroundTip"), std::string::npos) << "no entries, no state tip";
}

// With `kernel_text` the scripted method answers a title and a text; without it both stay unset
// and the menu's own "menustatetext" is expected.
struct StateTipCase {
  const char* what;
  std::int32_t rows;
  bool kernel_text;
  const char* expected;  // the tip; empty for none
};

// The limit is exclusive: 4 rows are below 5 and get the tip, 5 rows get none even though the
// kernel has a text.
TEST_F(RowMenusTest, TheStateTipOverFewerThanFiveRows) {
  const StateTipCase cases[] = {
      {"four rows, the kernel's text", 4, true,
       "<BackgroundTip title=\"State\"><Description>1 of 2</Description></BackgroundTip>"},
      {"four rows, the menu's state text", 4, false,
       "<BackgroundTip><Description>menu state</Description></BackgroundTip>"},
      {"five rows", 5, true, ""},
  };
  site->flags = kRowMenus | Bit(56);
  Offer({Entry(2, "JUX.1.2000.1.9", "Open"), Entry(2, "JUX.1.2000.1.7", "Print")}, "menu state");
  for (const StateTipCase& c : cases) {
    const bool kernel_text = c.kernel_text;
    Script(JuxId_GetRowMenuStateTip, [kernel_text](JuxLib::CJuxMethod& method) {
      // Leaving both arguments unset makes WriteStateTip fall back to the menu's text. The title
      // has no such fallback, so the expected tip has no title attribute.
      if (!kernel_text) return;
      Answer(method, 1, Text("State"));
      Answer(method, 2, Text("1 of 2"));
    });
    const std::string xml = Write(c.rows);
    const std::size_t tip = xml.find("<BackgroundTip");
    // Cuts out the tip from its opening tag through its closing one; 16 is the length of
    // "</BackgroundTip>".
    EXPECT_EQ(
        tip == std::string::npos ? "" : xml.substr(tip, xml.find("</BackgroundTip>") + 16 - tip),
        c.expected)
        << c.what << "\n"
        << xml;
  }
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetRowMenuStateTip);
  ASSERT_FALSE(calls.empty());
  // Behind the transaction come title, text and the count written, so the count is arguments[2].
  // Both offered entries are application entries, hence 2.
  EXPECT_EQ(calls[0].arguments[2].ToInteger(), 2) << "the entries written";
  EXPECT_EQ(calls[0].target, Object(kFolder));
}

// One call of BuildMenuOptionString. `menu` and `current` say whether a menu is passed and whether
// the site has a current object; without them an empty value takes their place.
struct OptionCase {
  const char* what;
  std::uint64_t flags;
  bool edit;
  bool menu;
  bool current;
  std::string expected;  // "<menu>", "<folder>" and "<documents>" stand for their addresses
};

// The flags choose the bracketed prefixes: "[create:0]" stands while bit 17 is clear, and the
// search and explore prefixes appear with bits 21 and 56. In the last case, an edit menu without a
// current object, both the folder's field and the one that otherwise holds 0 are empty.
TEST_F(RowMenusTest, TheMenuOptionStringsPrefixesAndFields) {
  const OptionCase cases[] = {
      {"every bit clear", 0, false, true, true,
       "[weightedmenu:<menu>][create:0];<folder>;;<documents>;;;0;;"},
      {"bits 17, 21 and 56", Bit(17) | Bit(21) | Bit(56), false, true, true,
       "[weightedmenu:<menu>][search:1][explore:1];<folder>;;<documents>;;;0;;"},
      {"no menu keeps the format mark", Bit(17), false, false, true,
       "[weightedmenu:%s];<folder>;;<documents>;;;0;;"},
      {"an edit menu without a current object", Bit(17), true, true, false,
       "[weightedmenu:<menu>];;;<documents>;;;;;"},
  };
  const auto address = [](JuxLib::ObjectId id) {
    return JuxLib::CJuxString::ToString(JuxLib::CJuxObject::FromValue(Object(id)).GetAddress());
  };
  for (const OptionCase& c : cases) {
    // A new site for each case, filled in before Bound makes the list, so that no flag or current
    // object of an earlier case remains.
    site = ComObject<knav_testing::RecordingSite>::Create();
    site->flags = c.flags;
    site->current_object = c.current ? Object(kFolder) : CJuxValue();
    auto list = Bound(kDocuments);
    std::string expected = c.expected;
    // Puts the real addresses in place of the marks. A mark occurs at most once in an expected
    // text, so one replacement is enough, and a mark that is absent is passed over.
    for (const auto& [mark, id] : {std::pair{"<menu>", kRowMenu}, std::pair{"<folder>", kFolder},
                                   std::pair{"<documents>", kDocuments}}) {
      const std::size_t at = expected.find(mark);
      if (at != std::string::npos) expected.replace(at, std::string(mark).size(), address(id));
    }
    EXPECT_EQ(BuildMenuOptionString(*list.Get(), Object(kDocuments), c.edit,
                                    c.menu ? Object(kRowMenu) : CJuxValue()),
              expected)
        << c.what;
  }
}

// Checks GetMenu by itself, without a list: the menu type selects which attribute of the list's
// attribute is read, and whatever names no menu gives an empty object.
TEST_F(RowMenusTest, TheKernelToolsGiveAnAttributeItsMenuByType) {
  JuxLib::ModelBuilder b;
  // SetUp adds just the row menu attribute. The plain menu attribute is added here and gets no
  // value, so the bar type below has nothing to find.
  b.Attribute(JuxTools::kAttributeMenu, "attributemenu", JuxLib::Meta::kObjectAttribute);
  b.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {JuxTools::kAttributeMenu});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Model({{kDocuments, JuxTools::kAttributeRowMenu, ValueList({Object(kRowMenu)})}});
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const auto menu = [&](JuxLib::ObjectId attribute, std::int32_t type) {
    return JuxTools::GetMenu(transaction, Object(kFolder), Object(attribute), CJuxValue(), type);
  };
  EXPECT_EQ(menu(kDocuments, JuxTools::kMenuTypeRows), Object(kRowMenu));
  EXPECT_FALSE(JuxLib::HasValue(menu(kDocuments, JuxTools::kMenuTypeBar))) << "none named";
  EXPECT_FALSE(JuxLib::HasValue(menu(kDocuments, 1))) << "a type without a menu";
  // The titles attribute was given no row menu in this test, so the type that succeeds for the
  // documents gives nothing here.
  EXPECT_FALSE(JuxLib::HasValue(menu(kTitles, JuxTools::kMenuTypeRows)));
  EXPECT_FALSE(JuxLib::HasValue(JuxTools::GetMenu(transaction, CJuxValue(), CJuxValue(),
                                                  CJuxValue(), JuxTools::kMenuTypeRows)));
}

}  // namespace
