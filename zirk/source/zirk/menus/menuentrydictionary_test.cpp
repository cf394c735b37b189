#include "menus/menuentrydictionary.h"

#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

class MenuEntryDictionaryTest : public MenuTest {
 protected:
  static std::vector<std::string> Keys(const CJuxValue& entry) {
    const CJuxDictionary dictionary = CJuxDictionary::FromValue(entry);
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < dictionary.GetEntryCount(); ++i) {
      keys.emplace_back(dictionary.GetEntryKey(i).View());
    }
    return keys;
  }
  static MenuEntryKeys Command(const char* act_obj, CJuxValue callback = CJuxValue()) {
    return {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeEntry),
            .menu_text = Text("Open"),
            .callback = callback,
            .act_obj = Text(act_obj),
            .act_app = Text("app"),
            .act_act = Text("act"),
            .act_key = Text("7")};
  }
};

TEST_F(MenuEntryDictionaryTest, AnEqualCommandIsAddedOnceWhileSeparatorsAndCallbacksAlwaysAre) {
  const struct {
    const char* name;
    MenuEntryKeys first;
    MenuEntryKeys second;
    std::uint32_t count;
  } cases[] = {
      {"two separators",
       {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeSeparator)},
       {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeSeparator)},
       2},
      {"the same command twice", Command("JUX.1.600.1.11"), Command("JUX.1.600.1.11"), 1},
      {"two targets", Command("JUX.1.600.1.11"), Command("JUX.1.600.1.12"), 2},
      {"with a callback", Command("JUX.1.600.1.11", Text("go()")),
       Command("JUX.1.600.1.11", Text("go()")), 2},
  };
  for (const auto& c : cases) {
    CJuxValueArray entries;
    EXPECT_EQ(AddMenuEntryDictionary(entries, c.first, 0), S_OK) << c.name;
    EXPECT_EQ(AddMenuEntryDictionary(entries, c.second, 0), S_OK) << c.name;
    EXPECT_EQ(entries.GetCount(), c.count) << c.name;
  }
}

// Each key of the command tells entries apart on its own, and an equal
// entry is found wherever it stands in the list.
TEST_F(MenuEntryDictionaryTest, EveryCommandKeyCountsAndAnyEarlierEntryMatches) {
  const auto with = [](MenuEntryKeys keys, CJuxValue MenuEntryKeys::*key, const char* text) {
    keys.*key = Text(text);
    return keys;
  };
  const MenuEntryKeys open = Command("JUX.1.600.1.11");
  const struct {
    const char* name;
    MenuEntryKeys keys;
    std::uint32_t added;
  } cases[] = {
      {"another application", with(open, &MenuEntryKeys::act_app, "other"), 1},
      {"another command", with(open, &MenuEntryKeys::act_act, "other"), 1},
      {"a command of one length", with(open, &MenuEntryKeys::act_act, "acu"), 1},
      {"a target differing first", with(open, &MenuEntryKeys::act_obj, "KUX.1.600.1.11"), 1},
      {"a target differing inside", with(open, &MenuEntryKeys::act_obj, "JUX.1.601.1.11"), 1},
      {"a target one longer", with(open, &MenuEntryKeys::act_obj, "JUX.1.600.1.111"), 1},
      {"a target one shorter", with(open, &MenuEntryKeys::act_obj, "JUX.1.600.1.1"), 1},
      {"the target of the third", with(open, &MenuEntryKeys::act_obj, "JUX.1.600.1.12"), 0},
      {"another key", with(open, &MenuEntryKeys::act_key, "8"), 1},
      {"another text only", with(open, &MenuEntryKeys::menu_text, "Edit"), 0},
      {"the first of three", open, 0},
  };
  for (const auto& c : cases) {
    CJuxValueArray entries;
    ASSERT_EQ(AddMenuEntryDictionary(entries, open, 0), S_OK) << c.name;
    ASSERT_EQ(AddMenuSeparator(entries), S_OK) << c.name;
    ASSERT_EQ(AddMenuEntryDictionary(entries, Command("JUX.1.600.1.12"), 0), S_OK) << c.name;
    EXPECT_EQ(AddMenuEntryDictionary(entries, c.keys, 0), S_OK) << c.name;
    EXPECT_EQ(entries.GetCount(), 3 + c.added) << c.name;
  }
}

// An entry that carries "menucallback" (written by no builder) stops a new
// entry whose callback has that text.
TEST_F(MenuEntryDictionaryTest, AStoredMenuCallbackMatchesTheNewCallback) {
  CJuxValueArray entries;
  ASSERT_EQ(AddMenuEntryDictionary(entries, Command("JUX.1.600.1.11"), 0), S_OK);
  CJuxDictionary first = CJuxDictionary::FromValue(entries[0]);
  ASSERT_EQ(first.SetEntry("menucallback", CJuxValueArray::FromValue(Text("go()"))), S_OK);
  EXPECT_EQ(AddMenuEntryDictionary(entries, Command("JUX.1.600.1.11", Text("go()")), 0), S_OK);
  EXPECT_EQ(entries.GetCount(), 1u);
  EXPECT_EQ(AddMenuEntryDictionary(entries, Command("JUX.1.600.1.11", Text("stop()")), 0), S_OK);
  EXPECT_EQ(entries.GetCount(), 2u);
}

TEST_F(MenuEntryDictionaryTest, KeysAreStoredInTheirOrderAndBlankOnesLeftOut) {
  CJuxValueArray entries;
  MenuEntryKeys keys = Command("JUX.1.600.1.11");
  keys.menu_icon = Text("JUX.1.600.1.40");
  keys.menu_description = CJuxValue();
  keys.new_transaction = Bool(false);
  ASSERT_EQ(AddMenuEntryDictionary(entries, keys, 3), S_OK);
  EXPECT_EQ(Keys(entries[0]),
            (std::vector<std::string>{"menutype", "menutext", "actobj", "actapp", "actact",
                                      "actkey", "targetwindow", "newtransaction", "menumicon"}));
  const CJuxDictionary entry = CJuxDictionary::FromValue(entries[0]);
  EXPECT_EQ(entry.GetEntryValue("targetwindow").GetTag(), JuxLib::JuxTag::kEnum);
  EXPECT_EQ(entry.GetEntryValue("targetwindow").ToInteger(), 3);

  CJuxDictionary sub_menu = JuxLib::CJuxRuntime::CreateDictionary();
  MenuEntryLists lists;
  ASSERT_EQ(SetMenuEntryKeys(
                sub_menu,
                {.menu_type = JuxLib::CJuxInteger::FromInt64(1), .menu_text = Text("More")}, lists),
            S_OK);
  EXPECT_EQ(Keys(sub_menu), (std::vector<std::string>{"menutype", "menutext"}))
      << "a sub-menu written by its keys has no target window";
}

// Entries written through one MenuEntryLists share a list only for the
// same value: a value of another kind or text gets its own, and changing
// one entry's value leaves the others as they were.
TEST_F(MenuEntryDictionaryTest, EntriesSharingListsEachKeepTheValueWrittenForThem) {
  const CJuxValue values[] = {JuxLib::CJuxInteger::FromInt64(2),
                              JuxLib::CJuxInteger::FromInt64(2),
                              Enum(2),
                              Bool(true),
                              JuxLib::CJuxInteger::FromInt64(1),
                              Text("a"),
                              Text("a"),
                              Text("b"),
                              Text("2"),
                              List({Text("a"), Text("b")}),
                              Text("a")};
  MenuEntryLists lists;
  std::vector<CJuxDictionary> written;
  for (const CJuxValue& value : values) {
    CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(SetMenuEntryKeys(entry, {.condition = value}, lists), S_OK);
    written.push_back(entry);
  }
  ASSERT_EQ(written[0].SetEntryValue("condition", Text("changed")), S_OK);
  EXPECT_EQ(Key(written[0], "condition"), "changed");
  for (std::size_t i = 1; i < written.size(); ++i) {
    const CJuxValue stored = written[i].GetEntry("condition");
    const CJuxValue expected = CJuxValueArray::FromValue(values[i]);
    ASSERT_EQ(stored.GetValueCount(), expected.GetValueCount()) << i;
    for (std::uint32_t k = 0; k < stored.GetValueCount(); ++k) {
      const CJuxValue& got = CJuxValueArray::GetData(stored)[k];
      const CJuxValue& want = CJuxValueArray::GetData(expected)[k];
      EXPECT_EQ(got.GetTag(), want.GetTag()) << i;
      EXPECT_EQ(got.ToInteger(), want.ToInteger()) << i;
      EXPECT_EQ(JuxLib::CJuxString::ToString(got), JuxLib::CJuxString::ToString(want)) << i;
    }
  }
}

TEST_F(MenuEntryDictionaryTest, AFailingWriteStopsTheLaterKeysAndIsReturned) {
  CJuxDictionary sub_menu = JuxLib::CJuxRuntime::CreateDictionary();
  MenuEntryLists lists;
  // A dictionary may not hold itself: the condition's write is refused.
  const HRESULT refused = SetMenuEntryKeys(sub_menu,
                                           {.menu_type = JuxLib::CJuxInteger::FromInt64(1),
                                            .menu_text = Text("More"),
                                            .condition = List({sub_menu}),
                                            .menu_icon = Text("icon")},
                                           lists);
  EXPECT_TRUE(FAILED(refused));
  EXPECT_EQ(Keys(sub_menu), (std::vector<std::string>{"menutype", "menutext"}));
}

}  // namespace
