/*
 * Checks which objects survive the filtering and how many guards each outcome leaves behind. The
 * counts follow one pattern: one passed guard for the user-profile filter, one more for each
 * object with access, and one failed guard for each refused object. CheckAll then asks the
 * recorded guards again and is given the answer they are expected to repeat, S_OK for the passed
 * list and S_FALSE for the failed one.
 */
#include "viewtree/guards/filterobjectswithguards.h"

#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;

class FilterObjectsWithGuardsTest : public GuardTest {
 protected:
  void SetDisplayExpression(int thing, const char* text) {
    Set(Thing(thing), JuxId_displayexpression, List({JuxLib::CJuxString::FromCStr(text)}));
  }
};

TEST_F(FilterObjectsWithGuardsTest, AnEmptyListRecordsTheUserProfileGuardAlone) {
  CJuxValue objects = JuxLib::CJuxValueArray();
  // The user-profile filter is asked and recorded even for an empty list; the walk over the
  // objects then has nothing to do.
  EXPECT_EQ(FilterObjectsWithGuards(setup_, CJuxValue(), objects, false), S_OK);
  EXPECT_EQ(passed_.Count(), 1u);
  EXPECT_EQ(failed_.Count(), 0u);
  EXPECT_EQ(passed_.CheckAll(context_, S_OK), S_OK);
}

TEST_F(FilterObjectsWithGuardsTest, RefusedObjectsSideBySideAreAllRemovedAndGuardedAsFailed) {
  // Two hidden things stand side by side, so a walk that moved on after a deletion would skip the
  // second of them. Here both are deleted at index 1, thing 1 passes there, and the last one goes
  // at index 2.
  CJuxValue objects = List({Thing(0), Hidden(0), Hidden(1), Thing(1), Hidden(2)});
  EXPECT_EQ(FilterObjectsWithGuards(setup_, CJuxValue(), objects, false), S_OK);
  EXPECT_EQ(Names(objects), "thing0 thing1");
  EXPECT_EQ(passed_.Count(), 3u) << "the user-profile guard and two access guards";
  EXPECT_EQ(failed_.Count(), 3u);
  EXPECT_EQ(passed_.CheckAll(context_, S_OK), S_OK);
  EXPECT_EQ(failed_.CheckAll(context_, S_FALSE), S_OK);
  Login(kBob);
  EXPECT_EQ(passed_.CheckAll(context_, S_OK), S_FALSE) << "bob may not list the things";
}

TEST_F(FilterObjectsWithGuardsTest, TheUserProfileFilterRunsFirstAndItsFailureRecordsNothing) {
  // The scripted filter takes thing 1 out before the walk, so it gets no access check: the two
  // guards are the filter's and thing 0's.
  ScriptProfileFilter({Thing(1)});
  CJuxValue objects = List({Thing(0), Thing(1)});
  EXPECT_EQ(FilterObjectsWithGuards(setup_, CJuxValue(), objects, false), S_OK);
  EXPECT_EQ(Names(objects), "thing0");
  EXPECT_EQ(passed_.Count(), 2u);

  // Starts the count again, so that the zero below speaks for the failing call alone.
  passed_.Clear();
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  objects = List({Thing(0)});
  EXPECT_EQ(FilterObjectsWithGuards(setup_, CJuxValue(), objects, false), E_ACCESSDENIED);
  EXPECT_EQ(passed_.Count(), 0u);
}

TEST_F(FilterObjectsWithGuardsTest, AnAccessCheckWithoutAnswerEndsTheWalk) {
  // The walk passes thing 0, deletes the text at index 1 and stops. The hidden thing moves to
  // index 1 and stays, which makes two values left and no failed guard.
  CJuxValue objects = List({Thing(0), JuxLib::CJuxString::FromCStr("no object"), Hidden(0)});
  EXPECT_TRUE(FAILED(FilterObjectsWithGuards(setup_, CJuxValue(), objects, false)));
  EXPECT_EQ(objects.GetValueCount(), 2u) << "the text is removed, the hidden thing not reached";
  EXPECT_EQ(passed_.Count(), 2u);
  EXPECT_EQ(failed_.Count(), 0u);

  CJuxValue failing;
  JuxLib::SetStatusValue(failing, E_UNEXPECTED);
  EXPECT_EQ(FilterObjectsWithGuards(setup_, CJuxValue(), failing, false), E_UNEXPECTED);
}

TEST_F(FilterObjectsWithGuardsTest, DisplayExpressionsKeepOnlyObjectsTheyAnswerTrueFor) {
  SetDisplayExpression(0, "1 = 1");
  SetDisplayExpression(1, "'a text'");
  SetDisplayExpression(2, "1 = 2");
  SetDisplayExpression(3, "(1 +");
  CJuxValue objects = List({Thing(0), Thing(1), Thing(2), Thing(3), Object(kOther)});
  // The first call filters its list in place, so the second one needs a copy taken beforehand.
  CJuxValue unchecked = objects;
  EXPECT_EQ(FilterObjectsWithGuards(setup_, Thing(0), objects, true), S_OK);
  EXPECT_EQ(Names(objects), "thing0 thing3 other")
      << "a text and false remove; a parse failure and no expression keep";
  // One user-profile guard and five access guards, although two of the five objects are then
  // removed by their expressions.
  EXPECT_EQ(passed_.Count(), 6u) << "access is guarded before the expression decides";
  EXPECT_EQ(FilterObjectsWithGuards(setup_, Thing(0), unchecked, false), S_OK);
  EXPECT_EQ(unchecked.GetValueCount(), 5u) << "without the switch no expression is read";
}

}  // namespace
