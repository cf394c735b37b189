/*
 * Covers the index path, the combined template text, the move of the zoom value, the merging of
 * dictionaries and the loading of the user's settings. Most tests work on the fixture's
 * `context_`, where a path or value set by one call is what the next call meets. The text cases
 * need no context and so run without the fixture.
 */
#include "viewtree/scopeoperations.h"

#include "viewtree/item.h"
#include "viewtree/templatetext.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class ScopeOperationsTest : public ViewTreeTest {
 protected:
  static CJuxDictionary Dictionary(
      std::initializer_list<std::pair<const char*, CJuxValue>> entries) {
    // An entry's value may itself be a dictionary made here, which is how the merge test gets its
    // nested ones.
    CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [key, value] : entries) dictionary.SetEntryValue(key, value);
    return dictionary;
  }
};

// ---- Index paths

TEST_F(ScopeOperationsTest, PushPathIndexKeeps128LevelsAndCutsBelowThePushedOne) {
  for (std::uint32_t depth = 0; depth < 5; ++depth) {
    ASSERT_EQ(PushPathIndex(context_, depth, depth + 10, nullptr), S_OK);
  }
  // Five levels hold 10 to 14 now; the push at depth 2 replaces 12 and drops the two levels below.
  ASSERT_EQ(PushPathIndex(context_, 2, 7, nullptr), S_OK);
  EXPECT_EQ(context_.index_count, 3u);
  EXPECT_EQ(context_.index_entries[2], 7u);

  // The count follows from the depth alone, so levels 3 to 126 need no push of their own. Depth
  // 127 is the last one allowed.
  EXPECT_EQ(PushPathIndex(context_, 127, 1, nullptr), S_OK);
  EXPECT_EQ(context_.index_count, 128u);
  // Taken by value, to show that the refused pushes write no entry.
  const auto before = context_.index_entries;
  EXPECT_EQ(PushPathIndex(context_, 128, 2, nullptr), E_FAIL);
  // Taken as a signed 32-bit number this depth would be negative and pass the limit.
  EXPECT_EQ(PushPathIndex(context_, 4000000000u, 2, nullptr), E_FAIL);
  EXPECT_EQ(context_.index_count, 128u);
  EXPECT_EQ(context_.index_entries, before);
}

TEST_F(ScopeOperationsTest, PushPathIndexFindsTheTargetItemsPathOnce) {
  Item other(0, 0);
  Item target(0, 0);
  other.identifier_path = WytGuiBase::AnsiStr("page_other");
  target.identifier_path = WytGuiBase::AnsiStr("page_target");
  context_.target_identifier = "page_target";
  // Without an item the index is recorded, but nothing is compared with the target.
  ASSERT_EQ(PushPathIndex(context_, 0, 3, nullptr), S_OK);
  ASSERT_EQ(PushPathIndex(context_, 1, 0, &other), S_OK);
  EXPECT_FALSE(context_.target_found);
  ASSERT_EQ(PushPathIndex(context_, 2, 12, &target), S_OK);
  EXPECT_TRUE(context_.target_found);
  // The indexes of levels 0, 1 and 2 at the moment of the find.
  EXPECT_EQ(context_.found_target_path, "3_0_12");
  // The same item matches again and the entry becomes 13, but `target_found` keeps the path from
  // being written anew.
  ASSERT_EQ(PushPathIndex(context_, 2, 13, &target), S_OK);
  EXPECT_EQ(context_.found_target_path, "3_0_12") << "the first find stays";
}

// ---- Records

TEST(TemplateTextTest, TheCombinedTextJoinsCaptionAndDescription) {
  struct Case {
    const char* caption;
    const char* description;
    bool combine;
    const char* combined;
  };
  const Case cases[] = {
      {"Save", "Saves it", true, "Save Saves it"},
      {"Save", "Saves it", false, "Save"},
      {"", "Saves it", true, "Saves it"},
      {"Save", "", true, "Save"},
      {"", "", true, ""},
  };
  for (const Case& c : cases) {
    TemplateText text;
    text.caption = WytGuiBase::AnsiStr(c.caption);
    text.description = WytGuiBase::AnsiStr(c.description);
    EXPECT_EQ(text.GetCombined(c.combine).View(), c.combined) << c.caption << "|" << c.description;
  }
}

TEST_F(ScopeOperationsTest, TheZoomValueIsMovedIn) {
  CJuxValue value = Text("zoom");
  context_.zoom_value = Text("old");
  context_.MoveZoomValueIn(value);
  EXPECT_EQ(TextOf(context_.zoom_value), "zoom");
  EXPECT_EQ(value.GetTag(), JuxLib::JuxTag::kUnset);
}

TEST_F(ScopeOperationsTest, DictionariesMergeAsDeepAsAsked) {
  const CJuxDictionary source =
      Dictionary({{"plain", Text("new")}, {"inner", Dictionary({{"b", Text("2")}})}});
  struct Case {
    int depth;
    const char* plain;
    const char* b;
  };
  // Each level of dictionaries takes one step of the depth.
  const Case cases[] = {{0, "old", ""}, {1, "new", ""}, {2, "new", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    // Made anew for each case, because the merge changes it.
    CJuxDictionary target =
        Dictionary({{"plain", Text("old")}, {"inner", Dictionary({{"a", Text("1")}})}});
    ASSERT_EQ(MergeDictionaryDeep(target, source, c.depth), S_OK);
    EXPECT_EQ(TextOf(target.GetEntryValue("plain")), c.plain);
    const CJuxDictionary inner = CJuxDictionary::FromValue(target.GetEntryValue("inner"));
    // Holds at every depth: at depth 1 the inner dictionary is left alone, and at depth 2 it is
    // merged, not replaced.
    EXPECT_TRUE(inner.HasEntry("a"));
    EXPECT_EQ(TextOf(inner.GetEntryValue("b")), c.b);
  }
}

TEST_F(ScopeOperationsTest, TheUsersSettingsDictionaryIsLoadedOnce) {
  const CJuxValue& settings = LoadUserEnvironmentDictionary(context_);
  ASSERT_EQ(settings.GetTag(), JuxLib::JuxTag::kDictionary) << "an empty one without settings";
  // Writes through to the dictionary the context keeps; a second load would answer one without the
  // mark.
  CJuxDictionary::FromValue(settings).SetEntryValue("mark", Text("kept"));
  const CJuxValue& again = LoadUserEnvironmentDictionary(context_);
  EXPECT_EQ(TextOf(CJuxDictionary::FromValue(again).GetEntryValue("mark")), "kept");
}

}  // namespace
