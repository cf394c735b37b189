/*
 * Checks the control scope from two sides: which keys a built dictionary holds, and what
 * expressions evaluated through view hints and branch conditions answer. The context and item come
 * from the EvaluationTest fixture. The first test changes them step by step, so its later
 * expectations depend on the earlier settings.
 */
#include "viewtree/evaluation/controlscope.h"

#include "viewtree/evaluation/controlcondition.h"
#include "viewtree/evaluation/viewhint.h"
#include "viewtree/templatebranch.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class ControlScopeTest : public EvaluationTest {
 protected:
  // The keys of the scope built, in order, "=" and the value of the
  // boolean ones.
  std::string Keys(const Item* item, const CJuxValue& parent, const CJuxValue& value,
                   const ControlScopeOptions& options) {
    CJuxValue scope;
    BuildControlScope(context_, scope, item, parent, value, CJuxValue(), options);
    const CJuxDictionary dictionary = CJuxDictionary::FromValue(scope);
    std::string keys;
    for (std::uint32_t i = 0; i < dictionary.GetEntryCount(); ++i) {
      const WytGuiBase::AnsiStr key = dictionary.GetEntryKey(i);
      const CJuxValue entry = dictionary.GetEntry(key.GetChars());
      keys += (keys.empty() ? "" : " ") + std::string(key.View());
      // Entries are one-element lists, so the tag is read from the scalar inside; other kinds show
      // their key alone.
      if (entry.Scalar().GetTag() == JuxLib::JuxTag::kBoolean) {
        keys += entry.ToBoolean() ? "=1" : "=0";
      }
    }
    return keys;
  }
};

TEST_F(ControlScopeTest, EntriesAreSetOnlyWhereTheirSourceIs) {
  EXPECT_EQ(Keys(nullptr, CJuxValue(), CJuxValue(), {}), "root iseditcommon=0 issingleattribute=0")
      << "no item, no current item: no isedit, no isvalue";
  // An unset parent leaves no key, while the blank value has one because its option is on.
  EXPECT_EQ(Keys(nullptr, CJuxValue::Unset(), CJuxValue(), {.with_value = true}),
            "root iseditcommon=0 issingleattribute=0 value")
      << "a value asked for is there also when blank";

  // The query byte gives isvalue=0 and the current value alone gives issingleattribute=1. "v"
  // leaves no key because with_value is off.
  context_.current_item = {.present = true, .edit = true, .query = true};
  context_.edit_common = true;
  context_.current_value = Text("shown");
  EXPECT_EQ(Keys(nullptr, Text("up"), Text("v"), {.with_calc_cell_edit = true}),
            "root isedit=1 isvalue=0 iseditcommon=1 issingleattribute=1 iscalccelledit=0 parent");

  // The current item still has edit and query set, so isedit=0 and isvalue=1 can come only from
  // item_.
  item_.edit = false;
  context_.context_value = Object(Documents::kFolderObject);
  EXPECT_EQ(Keys(&item_, CJuxValue(), CJuxValue(), {.with_calc_widget = true}),
            "root attribute isedit=0 isvalue=1 iseditcommon=1 issingleattribute=1 iscalcwidget=0 "
            "context")
      << "the item's own bytes win over the current item's";
}

TEST_F(ControlScopeTest, AValueHintOfOneBooleanInAListEndsAsThatBoolean) {
  ViewHint hint;
  // The brackets make the answer a list of one boolean; the hint must end with the boolean itself.
  hint.expression = Parse("[juxobj.pages = 3]");
  EXPECT_EQ(EvaluateViewHint(hint, context_, CJuxValue(), &item_), S_OK);
  EXPECT_EQ(hint.value.GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_TRUE(hint.result);

  // The same hint is reused, so its result is still true from the first run; that is the boolean
  // the failure must keep.
  hint.expression = Parse("1 / 0");
  EXPECT_TRUE(FAILED(EvaluateViewHint(hint, context_, CJuxValue(), &item_)));
  EXPECT_TRUE(hint.result) << "a failed hint keeps its boolean";
  EXPECT_TRUE(FAILED(hint.value.GetResult())) << "and stores the failure";

  // With no parsed expression there is nothing to evaluate: the preset value stays and the status
  // is S_OK.
  ViewHint unparsed;
  unparsed.value = Text("kept");
  EXPECT_EQ(EvaluateViewHint(unparsed, context_, CJuxValue(), &item_), S_OK);
  EXPECT_EQ(TextOf(unparsed.value), "kept");
}

TEST_F(ControlScopeTest, ABranchConditionSeesTheItemsScope) {
  TemplateBranchEntry entry;
  // One entry serves all cases, so the false after the first true shows that the result is
  // rewritten on each run. The failing division ends as false, not as the true the evaluation
  // starts from.
  const std::pair<const char*, bool> cases[] = {
      {"BOOLEAN(isvalue && root.pages = 3)", true},
      {"isedit", false},
      {"1 / 0", false},
  };
  for (const auto& [expression, result] : cases) {
    entry.expression = Parse(expression);
    EvaluateControlCondition(entry, item_, context_);
    EXPECT_EQ(entry.result, result) << expression;
  }
}

}  // namespace
