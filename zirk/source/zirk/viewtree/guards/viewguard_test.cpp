/*
 * Tests the guards and their list against a scripted kernel: a test records a state, changes a
 * variable, a property, the user or an action, and checks how the guard's answer follows. S_OK
 * means the answer is as recorded, S_FALSE that it has changed. CheckAll is told which of the two
 * to expect, S_OK for passed conditions and S_FALSE for failed ones. The checks pass no item, as
 * the cache does.
 */
#include "viewtree/guards/viewguard.h"

#include "viewtree/guards/accessguard.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/listviewguard.h"
#include "viewtree/guards/multlangguard.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/guards/userprofilefilterguard.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

class ViewGuardTest : public GuardTest {};

TEST_F(ViewGuardTest, AListOwnsItsGuardsAndRefusesOneThatCouldNotBeMade) {
  ViewGuard base;
  EXPECT_EQ(base.Check(context_, nullptr), E_FAIL);
  EXPECT_EQ(passed_.Add<CheckListViewGuard>(CJuxValue()), S_OK);
  // The refused null leaves the list as it was: the count stays 1 and CheckAll still sees a single
  // guard.
  EXPECT_EQ(passed_.Append(nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(passed_.Count(), 1u);
  EXPECT_EQ(passed_.CheckAll(context_, S_OK), S_OK)
      << "the cache checks a list-view guard without an item: it holds";
  passed_.Clear();
  EXPECT_EQ(passed_.Count(), 0u);
  EXPECT_EQ(passed_.At(0), nullptr);
}

// One guard is asked twice with only the login changed in between, so the different answer comes
// from the current user's right.
TEST_F(ViewGuardTest, AnAccessGuardFollowsTheRightOfTheCurrentUser) {
  CheckAccessGuard guard(Thing(0), *JuxRef_AccessViewEntry());
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK);
  Login(kBob);
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "the right is withdrawn";
  CheckAccessGuard no_object(CJuxObject(), *JuxRef_AccessViewEntry());
  EXPECT_TRUE(FAILED(no_object.Check(context_, nullptr))) << "a blank answer has no answer";
}

// For a failed condition the refusal is the recorded answer. While Bob is refused the guard
// answers S_FALSE, as expected, and CheckAll gives S_OK; once Anna is granted the right the guard
// answers S_OK, which is not the expected value, and CheckAll gives S_FALSE.
TEST_F(ViewGuardTest, AFailedConditionsGuardThatNowAnswersZeroSkipsItsView) {
  Login(kBob);
  ASSERT_EQ(failed_.Add<CheckAccessGuard>(Thing(0), *JuxRef_AccessViewEntry()), S_OK);
  EXPECT_EQ(failed_.CheckAll(context_, S_FALSE), S_OK) << "still refused: the view is reused";
  Login(kAnna);
  EXPECT_EQ(failed_.CheckAll(context_, S_FALSE), S_FALSE) << "granted now: the view is skipped";
}

TEST_F(ViewGuardTest, AnAspectHoldsWhileItIsTheSameObjectUnchangedToTheSecond) {
  // The date-time must be set before the guard is made, because its constructor reads and records
  // it.
  Set(Aspect(0), JuxId_aspectchanged, List({DateTime(5, 100)}));
  SetVariable("mosk_searchaspect", Aspect(0));
  CheckAspectGuard guard(context_.transaction, Aspect(0), CJuxObject());
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK);

  struct Case {
    const char* change;
    CJuxValue aspect;
    CJuxValue date_time;
    HRESULT answer;
  };
  const Case cases[] = {
      {"milliseconds only", Aspect(0), DateTime(5, 900), S_OK},
      {"a second later", Aspect(0), DateTime(6, 100), S_FALSE},
      {"another aspect", Aspect(1), DateTime(5, 100), S_FALSE},
      {"the aspect disappeared", CJuxValue(), DateTime(5, 100), S_FALSE},
  };
  for (const Case& c : cases) {
    // Both aspects get the date-time of the case, so in "another aspect" only the object differs:
    // its date-time is still the recorded 5 s 100 ms.
    Set(Aspect(0), JuxId_aspectchanged, List({c.date_time}));
    Set(Aspect(1), JuxId_aspectchanged, List({c.date_time}));
    SetVariable("mosk_searchaspect", c.aspect);
    EXPECT_EQ(guard.Check(context_, nullptr), c.answer) << c.change;
  }

  // The last case left the variable blank, so nothing is set on either side here.
  CheckAspectGuard none(context_.transaction, CJuxObject(), CJuxObject());
  EXPECT_EQ(none.Check(context_, nullptr), S_OK) << "neither is set";
  SetVariable("mosk_searchaspect", Aspect(1));
  EXPECT_EQ(none.Check(context_, nullptr), S_FALSE) << "an aspect appeared";
}

// The checks run on the clone, which shows that a copy carries the recorded date-time: 5 s still
// matches, 7 s does not.
TEST_F(ViewGuardTest, ACategoryGuardComparesTheTemplateCategoryTheSameWay) {
  Set(Aspect(2), JuxId_aspectchanged, List({DateTime(5, 0)}));
  SetVariable("mosk_templatecategory", Aspect(2));
  CheckCategoryGuard guard(context_.transaction, Aspect(2), CJuxObject());
  GuardList copies;
  ASSERT_EQ(guard.Clone(copies), S_OK);
  EXPECT_EQ(copies.At(0)->Check(context_, nullptr), S_OK);
  Set(Aspect(2), JuxId_aspectchanged, List({DateTime(7, 0)}));
  EXPECT_EQ(copies.At(0)->Check(context_, nullptr), S_FALSE);
  EXPECT_TRUE(DateTimeEqualsToSecond(JuxLib::CJuxString::FromCStr("no date"), CJuxValue()))
      << "values that are no date-time count as the all-zero one";
}

TEST_F(ViewGuardTest, TheMultilingualGuardFollowsTheUserEnvironment) {
  Set(Object(kAnnaEnvironment), JuxId_envmultilingual, List({JuxLib::CJuxBoolean::FromBool(true)}));
  // The switch is read after the property is set, since the value read here is what the guard
  // later compares with.
  CheckMultLangGuard guard(ReadMultilingualSwitch(context_));
  EXPECT_EQ(guard.multilingual, 1);
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK);
  Set(Object(kAnnaEnvironment), JuxId_envmultilingual,
      List({JuxLib::CJuxBoolean::FromBool(false)}));
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE);
}

class FormGuardTest : public ViewGuardTest {
 protected:
  // The form action answers `form` in parameter 5 and `kept` in 8, or fails.
  void ScriptForm(const CJuxObject& form, const char* kept, HRESULT result = S_OK) {
    // The captures are by value because the registry calls the lambda after ScriptForm has
    // returned. `kept` is captured as a pointer only, so its text must live as long as the script;
    // string literals do.
    JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm, [form, kept, result](
                                                                  JuxLib::ActionContext& call) {
      if (FAILED(result)) return result;
      JuxLib::SetParameter(call.method, 5, CJuxObject(), form);
      return JuxLib::SetParameter(call.method, 8, CJuxObject(), JuxLib::CJuxString::FromCStr(kept));
    });
  }
};

TEST_F(FormGuardTest, AChangedClassRebuildsOnceAndAFailedFormActionKeepsTheView) {
  ScriptForm(Aspect(3), "first");
  context_.object = Thing(0);
  // The guard starts with the class of Thing(0), so its first check sees no change of class. An
  // object of another class then gives S_FALSE once; with that class recorded and the form still
  // the same, the next check answers S_OK.
  CheckFormGuard guard(CJuxValue(), CJuxValue(), CJuxValue(), Object(kThingClass));
  JuxLib::CJuxValue form;
  ASSERT_EQ(guard.Evaluate(context_, &form), S_OK);
  // Evaluate hands the form to the caller, who has to store it as the recorded one for Check to
  // compare with.
  guard.recorded_form = form;
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(context_.form_result).View(), "first");

  EXPECT_EQ(guard.Check(context_, nullptr), S_OK);
  context_.object = Object(kOther);
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "the object changed class";
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK) << "the new class is recorded";

  ScriptForm(Aspect(3), "second");
  guard.Check(context_, nullptr);
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(guard.kept8).View(), "first") << "the first answer stays";

  ScriptForm(Aspect(1), "");
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "another form";
  // A failure counts as unchanged here, unlike in the user-profile guard, whose Check returns it.
  ScriptForm(CJuxObject(), "", E_FAIL);
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK) << "a failed evaluation keeps the view";
}

TEST_F(FormGuardTest, NoFormHoldsUntilTheKernelChoosesOne) {
  ScriptForm(CJuxObject(), "");
  context_.object = Thing(0);
  CheckFormGuard guard{CJuxValue(), CJuxValue(), CJuxValue(), CJuxObject()};
  // Evaluate writes straight into `recorded_form`, so the answer without a form becomes the
  // recorded one.
  ASSERT_EQ(guard.Evaluate(context_, &guard.recorded_form), S_OK);
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK) << "no form, again";
  ScriptForm(Aspect(3), "");
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE) << "a form now";
}

TEST_F(ViewGuardTest, AUserProfileGuardComparesTheListsByValue) {
  const JuxLib::CJuxValueArray input = List({Thing(0), Thing(1)});
  CheckUserProfileFilterGuard guard(input, List({Thing(0), Thing(1)}));
  EXPECT_EQ(guard.Check(context_, nullptr), S_OK) << "an equal list, not the same word";
  // This step relies on the kernel being asked at each check: answers remembered from the first
  // check would hide the changed script.
  ScriptProfileFilter({Thing(1)});
  EXPECT_EQ(guard.Check(context_, nullptr), S_FALSE);
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(guard.Check(context_, nullptr), E_ACCESSDENIED);
}

}  // namespace
