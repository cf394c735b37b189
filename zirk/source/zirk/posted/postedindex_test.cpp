/*
 * Covers the index reader and the focus keys that select posted fields. The reader's tests fill a
 * source list with names, read groups from it and compare the names, index and offset that result;
 * failures are also compared by their engine error text. State carries over between calls on the
 * same lists, so the sequence tests depend on their order of reads.
 */
#include "posted/postedindex.h"

#include "posted/focuskeys.h"
#include "viewcache/viewresult.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PostedIndexTest : public EvaluationTest {
 protected:
  // A source of fields named `names`, each posting its name as its value,
  // read from `offset`.
  static void Fill(PostedFieldList& source, const std::vector<const char*>& names,
                   std::uint32_t offset) {
    for (const char* name : names) {
      const WytGuiBase::AnsiStr text(name);
      // A fatal assertion leaves only this helper, which is why its callers wrap it in
      // ASSERT_NO_FATAL_FAILURE.
      ASSERT_TRUE(source.Append(text, text, text));
    }
    source.offset = offset;
  }
  static std::vector<std::string> Names(const PostedFieldList& group) {
    std::vector<std::string> names;
    // Walks from the head by the nodes and leaves the cursor alone, so looking at a group does not
    // disturb later reads.
    for (auto* node = group.names.GetHead(); node != nullptr; node = node->next) {
      names.emplace_back(node->element.View());
    }
    return names;
  }
};

TEST_F(PostedIndexTest, AGroupIsTheRunOfFieldsSharingTheWholeIndex) {
  // The group's offset is the source's plus the length of the index part: at offset 1 the part "3"
  // gives 2, at offset 2 the part "_12" gives 5.
  const struct {
    const char* what;
    std::vector<const char*> names;
    std::uint32_t offset;
    std::uint32_t index;
    std::uint32_t group_offset;
    std::vector<std::string> group;
  } cases[] = {
      {"the page of f3_12_2", {"f3_12_2"}, 1, 3, 2, {"f3_12_2"}},
      {"its item, after the page", {"f3_12_2"}, 2, 12, 5, {"f3_12_2"}},
      {"f12_0 does not share index 1", {"f1_2", "f1_3", "f12_0"}, 1, 1, 2, {"f1_2", "f1_3"}},
      {"a name ending at the index", {"f3", "f3_1", "f4"}, 1, 3, 2, {"f3", "f3_1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PostedFieldList source;
    PostedFieldList group;
    ASSERT_NO_FATAL_FAILURE(Fill(source, c.names, c.offset));
    ASSERT_EQ(ReadPostedIndex(source, group, true, true), S_OK);
    EXPECT_EQ(source.index, c.index);
    EXPECT_EQ(group.offset, c.group_offset);
    EXPECT_EQ(Names(group), c.group);
    EXPECT_EQ(group.current_name.View(), c.group.front());
  }
}

TEST_F(PostedIndexTest, GroupsFollowInOrderUntilTheSourceIsExhausted) {
  PostedFieldList source;
  PostedFieldList group;
  // The name "f2_0" stands twice on purpose: equal names are kept as separate fields of the group,
  // in their order.
  ASSERT_NO_FATAL_FAILURE(Fill(source, {"f0_1", "f0_2", "f2_0", "f2_0", "f2_1"}, 1));
  ASSERT_EQ(ReadPostedIndex(source, group, true, true), S_OK);
  EXPECT_EQ(source.index, 0u);
  ASSERT_EQ(ReadPostedIndex(source, group, false, true), S_OK);
  EXPECT_EQ(source.index, 2u);
  EXPECT_EQ(Names(group), (std::vector<std::string>{"f2_0", "f2_0", "f2_1"}));

  PostedFieldList row;
  // The group now serves as a source at its own offset 2, where "_0" is index 0; "f2_1" stays
  // behind for a further read.
  ASSERT_EQ(ReadPostedIndex(group, row, true, true), S_OK) << "a group is read from its start";
  EXPECT_EQ(group.index, 0u);
  EXPECT_EQ(Names(row), (std::vector<std::string>{"f2_0", "f2_0"}));

  // The first call past the end stores kExhausted and empties the group. The second finds
  // kExhausted as the previous index, for which the order check is skipped.
  EXPECT_EQ(ReadPostedIndex(source, group, false, true), S_FALSE);
  EXPECT_EQ(source.index, PostedFieldList::kExhausted);
  EXPECT_TRUE(group.names.GetHead() == nullptr);
  EXPECT_EQ(ReadPostedIndex(source, group, false, true), S_FALSE) << "never an order error";
}

TEST_F(PostedIndexTest, ALowerIndexFailsOnlyWhenTheOrderIsChecked) {
  for (const bool check : {true, false}) {
    PostedFieldList source;
    PostedFieldList group;
    // The two "f2" form one group, so the second read meets "f1" and goes from index 2 down to 1.
    ASSERT_NO_FATAL_FAILURE(Fill(source, {"f2", "f2", "f1"}, 1));
    ASSERT_EQ(ReadPostedIndex(source, group, true, check), S_OK);
    const HRESULT second = ReadPostedIndex(source, group, false, check);
    EXPECT_EQ(SUCCEEDED(second), !check) << check;
    // Holds in both runs, because the new index is stored before the order is checked.
    EXPECT_EQ(source.index, 1u);
  }
  // One entry for two runs: the unchecked one reports nothing.
  EXPECT_EQ(EngineErrors(),
            std::vector<std::string>{"unexpected input sequence: pop index 2 followed by index 1"});
}

TEST_F(PostedIndexTest, AnIndexThatIsNoNumberFailsAndLeavesTheSourceOnItsField) {
  // In turn: a letter after the "_", nothing after it, an offset beyond the name's end, and a
  // sign.
  const struct {
    const char* name;
    std::uint32_t offset;
    const char* error;
  } cases[] = {
      {"f3_x", 2, "cannot read index: field = f3_x, offset = 2"},
      {"f_", 1, "cannot read index: field = f_, offset = 1"},
      {"f3", 4, "cannot read index: field = f3, offset = 4"},
      {"f3_-1", 2, "cannot read index: field = f3_-1, offset = 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PostedFieldList source;
    PostedFieldList group;
    ASSERT_NO_FATAL_FAILURE(Fill(source, {c.name}, c.offset));
    EXPECT_TRUE(FAILED(ReadPostedIndex(source, group, true, true)));
    // Only the latest entry is compared, so errors of earlier cases do not matter.
    EXPECT_EQ(EngineErrors().back(), c.error);
    EXPECT_TRUE(group.names.GetHead() == nullptr);
    // The failure returns before the source moves on, so the cursor still stands on the field that
    // could not be read.
    ASSERT_NE(source.names.GetCursor(), nullptr);
    EXPECT_EQ(source.names.GetCursor()->element.View(), c.name);
  }
}

TEST_F(PostedIndexTest, FocusKeysCompareWholeIndexParts) {
  ViewResult result;
  InitViewResult(result);
  result.code = JuxLib::CJuxInteger::FromInt64(kCommandFocusRow);
  result.branch_page = JuxLib::CJuxInteger::FromInt64(0);
  JuxLib::CJuxValueArray path;
  ASSERT_EQ(path.Append(JuxLib::CJuxInteger::FromInt64(3)), S_OK);
  ASSERT_EQ(path.Append(JuxLib::CJuxInteger::FromInt64(1)), S_OK);
  result.branch_index = path;
  result.command = Text("REFRESH:4_2");
  EXPECT_TRUE(GetFocusKeys(result, 0).empty()) << "mode 0 reads every field";
  const std::vector<std::string> keys = GetFocusKeys(result, 1);
  // The first key joins the page 0 and the path 3, 1; the second is what follows "REFRESH:" in the
  // command.
  EXPECT_EQ(keys, (std::vector<std::string>{"0_3_1", "4_2"}));
  result.command = Text("CHANGE:4_2");
  EXPECT_EQ(GetFocusKeys(result, 1), std::vector<std::string>{"0_3_1"}) << "no refresh";

  // With `cut`, "0_3" and "0_3_7" match the key "0_3_1" although the last part is absent or
  // differs. Without it the whole key must lead the name: "0_3_1_0" matches and "0_3_12" does not.
  // Parts count whole either way, so "0_31" and "4_20" fail.
  const struct {
    const char* name;
    bool cut;
    bool matches;
  } cases[] = {
      {"0_3", true, true},     {"0_3_7", true, true},    {"0_31", true, false},
      {"0_30_1", true, false}, {"0_3_1_0", false, true}, {"0_3_12", false, false},
      {"4_2_5", true, true},   {"4_20", true, false},    {"1_3", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PostedNameMatchesKeys(c.name, keys, c.cut), c.matches) << c.name;
  }
  EXPECT_TRUE(PostedNameMatchesKeys("9_9", {}, true)) << "no keys take every field";
  EXPECT_TRUE(PostedNameMatchesKeys("0_0", {"x_0"}, false)) << "a part that is no number is 0";
}

}  // namespace
