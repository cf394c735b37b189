// The value a branch returned, applied to the item of the view it left, in
// process: stored when it differs from the zoom's backup and the item is
// edited, the change expression run when the store changed the item.
#include "posted/branchresult.h"

#include "posted/testing/postedviewtest.h"
#include "viewcache/zoomstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// A list of one entry, the shape in which the tests give index paths and dictionary values.
CJuxValue One(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

// Each test starts from one page holding one item titled "old", an index path that names that
// item, and a backup of "old". Returning "new" therefore differs from the backup and returning
// "old" does not.
class BranchResultTest : public PostedViewTest {
 protected:
  void SetUp() override {
    PostedViewTest::SetUp();
    auto* page = new Page;
    item_ = TitleItem();
    GiveChangeExpression(*item_);
    page->items.Append(item_);
    view_.pages.Append(page);
    SetTitle("old");
    result_.code = JuxLib::CJuxInteger::FromInt64(3);
    result_.branch_page = JuxLib::CJuxInteger::FromInt64(0);
    result_.branch_index = One(JuxLib::CJuxInteger::FromInt64(0));
    Backup("old");
  }

  // The backup the zoom took of the item's value.
  void Backup(const char* value) {
    // Only the value is recorded. The object and path that DiffersFromBackup also compares matter
    // only when the change expression is asked to compare the backup.
    CJuxDictionary backup = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(backup.SetEntry("sys_branchvalue", One(Text(value))), S_OK);
    SetVariable("sys_valuebackup", backup);
  }
  // The value goes into both places a branch leaves it: the result, which is what gets stored, and
  // the request's "sys_value", which is only cleared. Resetting the counter makes `change_runs_`
  // cover this call alone.
  HRESULT Return(const char* value) {
    result_.value = Text(value);
    SetVariable("sys_value", One(Text(value)));
    change_runs_ = 0;
    return ApplyBranchResult(view_, context_, result_);
  }
  bool HasRequestValue() const {
    return CJuxDictionary::FromValue(context_.variables).TestEntry("sys_value");
  }

  Item* item_ = nullptr;
};

// The store reports a change, and that forces the change expression without a backup comparison.
TEST_F(BranchResultTest, AReturnedValueThatDiffersIsStoredAndRunsTheChangeExpression) {
  ASSERT_EQ(Return("new"), S_OK);
  EXPECT_EQ(Title(), "new");
  EXPECT_EQ(change_runs_, 1);
  EXPECT_FALSE(HasRequestValue()) << "the value is consumed";
}

// The title is set to "kept" so that a store of "old" would show: the returned value is compared
// with the backup, not with what the item holds now.
TEST_F(BranchResultTest, AValueEqualToTheBackupStoresNothingAndChangesNothing) {
  SetTitle("kept");
  ASSERT_EQ(Return("old"), S_OK);
  EXPECT_EQ(Title(), "kept");
  EXPECT_EQ(change_runs_, 0);
  EXPECT_FALSE(HasRequestValue());
}

// The item is made changeable again before it becomes a search field, so each refusal has a single
// cause.
TEST_F(BranchResultTest, AnItemThatIsNotEditedOrASearchFieldTakesNoValue) {
  item_->definition_changeable = false;
  ASSERT_EQ(Return("new"), S_OK);
  EXPECT_EQ(Title(), "old") << "not in edit mode";
  item_->definition_changeable = true;
  item_->query = true;
  ++context_.request_serial;
  ASSERT_EQ(Return("new"), S_OK);
  EXPECT_EQ(Title(), "old") << "a search field";
}

TEST_F(BranchResultTest, ASearchFieldRestoresItsSubSearchAndTakesTheQueryBack) {
  JuxLib::ActionRegistry::Get().Script(JuxId_RestoreSubSearch,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  item_->query = true;
  CJuxDictionary backup = JuxLib::CJuxRuntime::CreateDictionary();
  // This backup names an attribute, without which no restore is called, but no value. The old
  // value reads as empty, "new" differs from it, and only the query flag prevents the store.
  ASSERT_EQ(backup.SetEntry("sys_branchattr", One(Object(Documents::kTitle))), S_OK);
  SetVariable("sys_valuebackup", backup);
  CJuxDictionary scope = CJuxDictionary::FromValue(context_.scope);
  ASSERT_EQ(scope.SetEntry("subsearchrestore_query", One(Text("before"))), S_OK);
  ASSERT_EQ(scope.SetEntry("sys_query", One(Text("found"))), S_OK);
  ASSERT_EQ(Return("new"), S_OK);
  EXPECT_EQ(Title(), "old") << "a search field takes no value";
  const std::vector<JuxLib::RecordedCall> restores =
      JuxLib::ActionRegistry::Get().GetCalls(JuxId_RestoreSubSearch);
  ASSERT_EQ(restores.size(), 1u);
  // Argument 0 is the attribute's search text, so the two queries follow at 1 and 2.
  EXPECT_EQ(TextOf(restores[0].arguments[1]), "before");
  EXPECT_EQ(TextOf(restores[0].arguments[2]), "found");
  EXPECT_EQ(TextOf(CJuxDictionary::FromValue(context_.variables).GetEntryValue("sys_query")),
            "found");
}

TEST_F(BranchResultTest, APageOutsideTheViewOrAnEmptyPathAppliesNothing) {
  // Page -1 finds no page, while the empty path below skips the page lookup altogether; both
  // answer S_OK.
  result_.branch_page = JuxLib::CJuxInteger::FromInt64(-1);
  ASSERT_EQ(Return("new"), S_OK);
  result_.branch_page = JuxLib::CJuxInteger::FromInt64(0);
  result_.branch_index = CJuxValueArray();
  ASSERT_EQ(Return("new"), S_OK);
  EXPECT_EQ(Title(), "old");
  EXPECT_EQ(change_runs_, 0);
}

TEST_F(BranchResultTest, AZoomWithoutItsPageOrWithItsEntriesUsedUpFails) {
  ZoomRecord zoom;
  context_.zoom = &zoom;
  EXPECT_TRUE(FAILED(Return("new"))) << "no zoom page";
  // With a page number set, the first check passes and the failure comes from consuming the page's
  // entry, before the index path is read.
  ASSERT_EQ(ParseZoomPath("0", zoom), S_OK);
  EXPECT_EQ(Return("new"), E_FAIL) << "no entry left for the page";
  // `zoom` is local to this test, so the context must not keep pointing at it.
  context_.zoom = nullptr;
  EXPECT_EQ(Title(), "old");
}

TEST_F(BranchResultTest, AStoreBelowAContainerDropsThePathAboveItClampedAtNone) {
  // Positions 0 and 1 guard the unsigned subtraction: 1 - 2 would wrap to a huge count and drop
  // the whole path.
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {6, 4}};
  for (const auto& [position, dropped] : cases) {
    EXPECT_EQ(DroppedPathEntries(position), dropped) << position;
  }
}

}  // namespace
