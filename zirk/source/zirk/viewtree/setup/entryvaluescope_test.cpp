// What may be entered in an item: its entry-access rule and the set access
// of its attribute, checked by Item::ValidateValue on the roads that reach it.
#include "viewtree/setup/entryvaluescope.h"

#include "entry/engineservices/engineviewservice.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// A right no grant of the documents model gives.
constexpr ObjectId kRightManage = JuxLib::Meta::Sys(1911);

// Gives the item the rule "value", so the entered value is itself the list of rights asked for.
// Each case can then choose the rights simply by the value it enters.
class EntryValueScopeTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    // The rule asks for the rights the entered value names.
    item_.entry_expression = Parse("value");
  }

  // What Item::ValidateValue answers for `value`, and on which road.
  HRESULT Validate(const CJuxValue& value, bool through_service) {
    if (!through_service) return item_.ValidateValue(&context_, value, 0);
    CEngineViewService* service = GetThreadEngineViewService();
    if (service == nullptr) return E_UNEXPECTED;
    // The binding is a named local so that the item and context stay bound to the thread's service
    // until ValidateValue has returned.
    const EngineViewBinding bound(service, &item_, &context_);
    return static_cast<ICheckValueService*>(service)->ValidateValue(value, 0);
  }

  static bool IsNotPermitted(HRESULT result) {
    return result == JuxLib::GetErrorCode(JuxId_ErrNotPermitted);
  }
};

TEST_F(EntryValueScopeTest, TheEntryRuleRefusesAValueWhoseRightsTheObjectGrantsNone) {
  const struct {
    const char* what;
    CJuxValue value;
    bool accepted;
  } cases[] = {
      {"a right the user holds", Object(JuxLib::Meta::kRightRead), true},
      {"a right the user lacks", Object(kRightManage), false},
      {"one right of two held", Objects({kRightManage, JuxLib::Meta::kRightChange}), true},
      {"no object asks for no right", Text("plain"), true},
      {"a blank value asks for none", CJuxValue(), true},
  };
  // Each case runs directly on the item and through the service, and both must give the same
  // answer.
  for (const bool through_service : {false, true}) {
    for (const auto& c : cases) {
      const CJuxValue before = c.value;
      const HRESULT result = Validate(c.value, through_service);
      EXPECT_EQ(result == S_OK, c.accepted) << c.what << (through_service ? " (service)" : "");
      if (!c.accepted) {
        EXPECT_TRUE(IsNotPermitted(result)) << c.what;
      }
      EXPECT_TRUE(c.value == before) << c.what << ": the value is left as it was";
    }
  }
  // The same right is refused above when the last argument is 0; with 1 it is accepted.
  EXPECT_EQ(item_.ValidateValue(&context_, Object(kRightManage), 1), S_OK) << "skipped";
}

TEST_F(EntryValueScopeTest, ARuleThatFailsRefusesAndAnEmptyAnswerAllows) {
  const struct {
    const char* rule;
    bool changeable;
  } cases[] = {{"1 / 0", false}, {"[]", true}, {"'no objects'", true}};
  // The call forces the checks, so the rule's outcome decides. "1 / 0" ends in an error and
  // refuses, while the empty list and the text hold no object and so ask for no right.
  for (const auto& c : cases) {
    item_.entry_expression = Parse(c.rule);
    EntryValueScope record;
    CJuxObject definition = Object(Documents::kTitle);
    PrepareEntryValueScope(record, context_, item_, Text("x"), definition, true);
    EXPECT_EQ(record.changeable, c.changeable) << c.rule;
    EXPECT_FALSE(JuxLib::HasValue(definition)) << c.rule << ": the definition is consumed";
  }
}

// Without a rule and with a blank attribute definition both checks allow the value, so the result
// depends only on `force` and the item's entry_evaluation. With both false the record keeps its
// initial refusal.
TEST_F(EntryValueScopeTest, OnlyForcedOrEntryEvaluatingItemsAreChangeable) {
  item_.entry_expression = JuxLib::CJuxExpression();
  const struct {
    bool force;
    bool entry_evaluation;
    bool changeable;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : cases) {
    item_.entry_evaluation = c.entry_evaluation;
    EntryValueScope record;
    CJuxObject definition;
    PrepareEntryValueScope(record, context_, item_, Text("x"), definition, c.force);
    EXPECT_EQ(record.changeable, c.changeable) << c.force << c.entry_evaluation;
  }
}

TEST_F(EntryValueScopeTest, AValueOfAnAttributeTheUserMayNotSetIsRefused) {
  // The rule is removed so that only the set access can refuse the value.
  item_.entry_expression = JuxLib::CJuxExpression();
  item_.definition = Object(Documents::kTitle);
  EXPECT_EQ(item_.ValidateValue(&context_, Text("x"), 0), S_OK) << "anna may change the letter";
  // Changing the user is the only difference from the call above, so the refusal comes from that
  // user's access to the title.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kBob)), S_OK);
  EXPECT_TRUE(IsNotPermitted(item_.ValidateValue(&context_, Text("x"), 0)));
  // A blank value is accepted for the same user because SetAccessAllows returns before it asks
  // about the attribute.
  EXPECT_EQ(item_.ValidateValue(&context_, CJuxValue(), 0), S_OK) << "no value, no set access";
}

}  // namespace
