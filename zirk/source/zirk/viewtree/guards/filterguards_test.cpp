/*
 * Runs the branch, item, display-item and help-root guards against scripted kernel actions, so
 * that a test decides what the action answers. A guard first gets a recorded answer, from its own
 * evaluation or from its constructor. The test then changes what the action answers and checks
 * again: the same answer holds with S_OK, another one gives S_FALSE. Three of the tests capture a
 * local variable by reference in the script, so assigning to it changes the next answer without a
 * new script. What a guard handed in is read back from the registry's recorded calls.
 */
#include "viewtree/guards/branchfilterguard.h"
#include "viewtree/guards/displayitemfilterguard.h"
#include "viewtree/guards/helprootguard.h"
#include "viewtree/guards/itemfilterguard.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

class FilterGuardTest : public GuardTest {
 protected:
  static void ScriptMethod(JuxLib::ActionHandler handler) {
    JuxLib::ActionRegistry::Get().Script(kFilterMethod, std::move(handler));
  }
  static CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
};

TEST_F(FilterGuardTest, ABranchGuardWithoutMethodAddsTheCallersBranchesToTheRecordedOnes) {
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetAdditionalBranches, [](JuxLib::ActionContext& call) {
        // The action answers one branch in parameter 2. Its setting object, thing 2, must turn up
        // again by address in the condition text of the added entry.
        CJuxAggregate branch = CJuxAggregate::Create(Object(kBranchSource));
        branch.SetAttributeValue(Object(JuxId_viewsettingobject), Thing(2));
        return JuxLib::SetParameter(call.method, 2, CJuxObject(), List({branch}));
      });
  CJuxAggregate recorded = CJuxAggregate::Create(*JuxRef_BranchDefinition());
  recorded.SetAttributeValue(*JuxRef_branchkind(), JuxLib::CJuxEnum::FromInt64(3));
  context_.object = Thing(0);
  CheckBranchFilterGuard guard(CJuxObject(), Thing(1), List({recorded}), CJuxValue());
  CJuxValue entries;
  ASSERT_EQ(guard.Evaluate(context_, &entries), S_OK);
  // One recorded branch plus one from the action makes two entries; the recorded one stays first,
  // so the added one is at index 1.
  ASSERT_EQ(entries.GetValueCount(), 2u);
  const CJuxAggregate added = CJuxAggregate::FromValue(JuxLib::CJuxValueArray::GetData(entries)[1]);
  const std::string address = Thing(2).GetAddress().GetChars();
  EXPECT_EQ(
      JuxLib::CJuxString::ToAnsiStr(added.GetAttributeValue(*JuxRef_conditiontext(), 0)).View(),
      "false && zirkoptbranch == " + address);
  // Arguments count from 0 here while SetParameter counts from 1, so this is parameter 1 of the
  // first call. It holds one value, against two in the result.
  EXPECT_EQ(JuxLib::ActionRegistry::Get()
                .GetCalls(JuxId_GetAdditionalBranches)[0]
                .arguments[0]
                .GetValueCount(),
            1u);

  // Check evaluates anew and compares with this field, so the evaluated entries have to be stored
  // before the first check.
  guard.result = entries;
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK);
  // The action now succeeds without setting parameter 2, so only the recorded branch is left to
  // compare with the two stored entries.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetAdditionalBranches,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "the additional branch is gone";
}

TEST_F(FilterGuardTest, AnItemGuardHoldsForTheSameTextObjectAndList) {
  std::string text = "items";
  // The text is captured by reference, so the assignment further down changes what parameter 7
  // answers while the list and the object stay as they were.
  ScriptMethod([&text](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 5, CJuxObject(), List({Thing(0), Thing(1)}));
    JuxLib::SetParameter(call.method, 7, CJuxObject(), Text(text.c_str()));
    return JuxLib::SetParameter(call.method, 8, CJuxObject(), Thing(3));
  });
  context_.object = Thing(0);
  CheckItemFilterGuard guard;
  guard.method_definition = Object(kFilterMethod);
  // Evaluate writes straight into the guard's result fields, which records the answer that the
  // checks below compare with.
  ASSERT_EQ(guard.Evaluate(context_, &guard.result_list, &guard.result_text, &guard.result_object),
            S_OK);
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK);
  text = "Items";
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "texts compare byte for byte";
  // A failure of the method comes out of Check as its own code; it is not turned into S_FALSE.
  ScriptMethod([](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(guard.Check(context_, nullptr), E_ACCESSDENIED);
  guard.method_definition = Thing(1);
  EXPECT_TRUE(FAILED(guard.Check(context_, nullptr))) << "no method of that definition";
}

TEST_F(FilterGuardTest, ADisplayItemGuardComparesBothLists) {
  int shown = 2;
  ScriptMethod([&shown](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 7, CJuxObject(), List({Thing(0)}));
    return JuxLib::SetParameter(call.method, 8, CJuxObject(), List({Thing(shown)}));
  });
  context_.object = Thing(0);
  CheckDisplayItemFilterGuard guard(Object(kFilterMethod), {Thing(1)});
  ASSERT_EQ(guard.Evaluate(context_, &guard.result7, &guard.result8), S_OK);
  // The copy is what gets checked, so it must carry the method, the inputs and both recorded
  // lists.
  CheckDisplayItemFilterGuard copy(guard);
  EXPECT_EQ(copy.Check(context_, nullptr), S_OK);
  // Only the list in parameter 8 changes, from thing 2 to thing 3; parameter 7 still answers thing
  // 0. One differing list is enough for S_FALSE.
  shown = 3;
  EXPECT_EQ(copy.Check(context_, nullptr), S_FALSE);
  // The last recorded call belongs to the copy's second check; its argument 0 is parameter 1.
  const JuxLib::RecordedCall call = JuxLib::ActionRegistry::Get().GetCalls(kFilterMethod).back();
  EXPECT_EQ(Names(call.arguments[0]), "thing1") << "input 1 as a one-element list";
}

TEST_F(FilterGuardTest, AHelpRootGuardComparesTheRootObject) {
  CJuxObject root = Thing(1);
  JuxLib::ActionRegistry::Get().Script(
      JuxId_DetermineHelpRoot, [&root](JuxLib::ActionContext& call) {
        return JuxLib::SetParameter(call.method, 2, CJuxObject(), root);
      });
  CheckHelpRootGuard guard(Thing(0), CJuxValue(), Thing(1));
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK) << "the current user asks without an object";
  root = Thing(2);
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE);
  JuxLib::ActionRegistry::Get().Script(JuxId_DetermineHelpRoot,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  // The failing action leaves the root at the guard's start value, which is unset here, and that
  // differs from the recorded thing 1.
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "the start value, unset, is the answer";
  guard.help_root = CJuxValue();
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK) << "both unset";
}

}  // namespace
