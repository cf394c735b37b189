// The item event of a posted view (5010), in process: the item the index
// path names runs its branch expression with the result's branch context,
// and a failing expression is a read error of its field.
#include "posted/focusitemevent.h"

#include "posted/testing/postedviewtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FocusItemEventTest : public PostedViewTest {
 protected:
  void SetUp() override {
    PostedViewTest::SetUp();
    Item* acting = TitleItem();
    GiveChangeExpression(*acting);
    page_.items.Append(acting);
    page_.items.Append(TitleItem());
    result_.code = JuxLib::CJuxInteger::FromInt64(kCommandItemEvent);
    result_.branch_page = JuxLib::CJuxInteger::FromInt64(0);
  }
  HRESULT Run(std::int64_t item) {
    const JuxLib::CJuxValue index = JuxLib::CJuxInteger::FromInt64(item);
    result_.branch_index = JuxLib::CJuxValueArray::FromValues(&index, 1);
    change_runs_ = 0;
    return RunFocusItemEvent(page_, context_, result_, true);
  }

  Page page_;
};

TEST_F(FocusItemEventTest, TheNamedItemRunsItsExpressionWithTheBranchContext) {
  ASSERT_EQ(Run(0), S_OK);
  EXPECT_EQ(change_runs_, 1);
  EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                .GetEntryValue("sys_branchindex")
                .ToInteger(),
            0);
  ASSERT_EQ(Run(1), S_OK);
  EXPECT_EQ(change_runs_, 0) << "an item without an expression";
  ASSERT_EQ(Run(5), S_OK);
  EXPECT_EQ(change_runs_, 0) << "no item at the index";
  EXPECT_EQ(context_.read_errors.field_names.GetCount(), 0u);
}

TEST_F(FocusItemEventTest, AFailingExpressionIsAReadErrorOfItsField) {
  JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  ASSERT_EQ(Run(0), S_OK) << "the read goes on";
  ASSERT_EQ(context_.read_errors.field_names.GetCount(), 1u);
  EXPECT_EQ(TextOf(context_.read_errors.field_names[0]), "0");
}

}  // namespace
