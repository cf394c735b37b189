/*
 * Runs LoadAttributeValue, ReadPathShape and both forms of LoadValueAtPath against objects and
 * aggregates of the test store. Result code, output and found flag have to be read together: S_OK
 * may come with a value, a blank or an untouched output, and the flag tells the last case apart.
 * Outputs and flags are therefore often set to telltale values before a call. Refusals are also
 * checked by what they leave behind in the thread's kernel error or in the journal.
 */
#include "language/texts/attributevalue.h"

#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

namespace {

class AttributeValueTest : public StepTest {};

TEST_F(AttributeValueTest, AValueOfAnObjectOrAggregateIsLoaded) {
  StoreValues(kOtherThing, JuxId_templatebranch, JuxLib::CJuxString::FromCStr("branch"));
  JuxLib::CJuxValue out;
  // Load writes nothing but false to the flag, so a caller has to start it at true; here it must
  // come back unchanged.
  bool found = true;
  EXPECT_EQ(LoadAttributeValue(transaction_, Object(kOtherThing), Object(JuxId_templatebranch), 0,
                               false, out, &found),
            S_OK);
  EXPECT_TRUE(found);
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(out)), "branch");

  JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::Create(Object(kBranchType));
  branch.SetAttributeValue(Object(JuxId_startmode), Object(kApp));
  // Reading the whole list gives an array even for the one value stored, so the object is compared
  // through GetScalarEx. The index plays no part in such a read.
  EXPECT_EQ(LoadAttributeValue(transaction_, branch, Object(JuxId_startmode), 0, true, out, &found),
            S_OK);
  EXPECT_TRUE(out.IsArray());
  EXPECT_TRUE(out.GetScalarEx() == Object(kApp));
}

TEST_F(AttributeValueTest, AMissingValueIsBlankAndAMissingAttributeLeavesTheOutput) {
  // The 5 tells a blanked output from one left alone: the first read must replace it, the later
  // ones must keep it.
  JuxLib::CJuxValue out = JuxLib::CJuxInteger::FromInt64(5);
  bool found = true;
  // The class has the attribute but kThing holds no value of it.
  EXPECT_EQ(LoadAttributeValue(transaction_, Object(kThing), Object(JuxId_templatebranch), 3, false,
                               out, &found),
            S_OK);
  // A missing value is not a missing attribute: if the read at index 3 is refused as blank or out
  // of bounds, Load asks HasValue, and a zero answer gives a blank output with S_OK while the flag
  // stays true.
  EXPECT_TRUE(found);
  EXPECT_TRUE(JuxLib::IsNullValue(out));

  // The class lacks the attribute, or there is no such object: the refusal
  // of the read is not the caller's error.
  const JuxLib::CJuxObject nowhere = JuxLib::Store::Get().MakeObject(JuxLib::MakeId(500, 999));
  struct Case {
    const char* what;
    JuxLib::CJuxObject object;
    bool whole_list;
  };
  for (const Case& c :
       {Case{"one value", Object(kThing), false}, Case{"the whole list", Object(kThing), true},
        Case{"no such object", nowhere, false}}) {
    // Error, output and flag are set afresh for each case: the case before left the flag false,
    // and the error checked below must come from this read alone.
    JuxLib::ClearKernelError();
    out = JuxLib::CJuxInteger::FromInt64(5);
    found = true;
    EXPECT_EQ(LoadAttributeValue(transaction_, c.object, Object(JuxId_startmode), 0, c.whole_list,
                                 out, &found),
              S_OK)
        << c.what;
    EXPECT_FALSE(found) << c.what;
    EXPECT_EQ(out.ToInteger(), 5) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().error, 0) << c.what;
  }

  // An error the thread had before stays as it was.
  JuxLib::RaiseKernelError(JuxLib::Meta::kErrInvalidValue, {"earlier"});
  // A copy, since the refused read may replace the thread's error before ErrorBeforeRead puts the
  // kept one back. Comparing the code alone would miss a changed text.
  const std::string earlier = JuxLib::GetKernelError().text;
  EXPECT_EQ(LoadAttributeValue(transaction_, Object(kThing), Object(JuxId_startmode), 0, false, out,
                               &found),
            S_OK);
  EXPECT_FALSE(found);
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxLib::Meta::kErrInvalidValue);
  EXPECT_EQ(JuxLib::GetKernelError().text, earlier);
  // The error belongs to the thread and would otherwise outlive this test's body.
  JuxLib::ClearKernelError();
}

TEST_F(AttributeValueTest, AValueThatCarriesNoAttributesFails) {
  JuxLib::CJuxValue out;
  // 42 is set but is neither object nor aggregate, so it reaches the engine error. A caller that
  // does not need the flag may pass null.
  EXPECT_TRUE(FAILED(LoadAttributeValue(transaction_, JuxLib::CJuxInteger::FromInt64(42),
                                        Object(JuxId_startmode), 0, false, out, nullptr)));
  // rfind from position 0 can match only at the start, which makes this a prefix test; the dump
  // behind the prefix must still show the 42.
  EXPECT_EQ(LastError(journal_).rfind("cannot load from value ", 0), 0u) << LastError(journal_);
  EXPECT_NE(LastError(journal_).find("42"), std::string::npos) << LastError(journal_);
}

TEST_F(AttributeValueTest, TheValueAtTheEndOfAPath) {
  auto path = [](std::initializer_list<ObjectId> steps) {
    AttributePath path;
    for (ObjectId step : steps) path.Append(Object(step), true, 0);
    return path;
  };
  JuxLib::CJuxValue out;
  // The first step's value becomes the source of the second. Only the last step may read a list,
  // here because the kernel calls its attribute multiple.
  EXPECT_EQ(LoadValueAtPath(path({JuxId_startmode, JuxId_parameters}), transaction_,
                            Object(kReferringApp), out),
            S_OK);
  EXPECT_EQ(out.GetValueCount(), 3u) << "the last step reads all values";
  EXPECT_EQ(LoadValueAtPath(path({JuxId_paramappended, JuxId_paramobject}), transaction_,
                            Object(kApp), out),
            S_OK)
      << "through an aggregate";
  EXPECT_TRUE(out.GetScalarEx() == Object(kThing));
  EXPECT_EQ(LoadValueAtPath(path({}), transaction_, Object(kThing), out), S_OK);
  EXPECT_TRUE(out == Object(kThing)) << "an empty path: the root";

  EXPECT_EQ(LoadValueAtPath(path({JuxId_templatebranch}), transaction_, Object(kThing), out),
            S_FALSE)
      << "no value";
  EXPECT_FALSE(JuxLib::HasValue(out));
  // A set output shows that the walk blanks it. The attribute exists but holds nothing, so the
  // walk ends at its IsEmptyValue check, which replaces whatever the list read delivered by a
  // blank.
  out = Object(kApp);
  EXPECT_EQ(LoadValueAtPath(path({JuxId_templatebranch}), {.whole_list = true}, transaction_,
                            Object(kThing), out),
            S_FALSE)
      << "no values";
  EXPECT_FALSE(out.IsArray() || JuxLib::HasValue(out)) << "blank, not an empty list";
  // The thing has no start mode, so the walk stops at step 0 and the second attribute is never
  // read.
  EXPECT_EQ(
      LoadValueAtPath(path({JuxId_startmode, JuxId_parameters}), transaction_, Object(kThing), out),
      S_FALSE)
      << "no such attribute on the way";
  EXPECT_TRUE(FAILED(LoadValueAtPath(path({JuxId_startmode}), transaction_,
                                     JuxLib::CJuxInteger::FromInt64(42), out)));
  EXPECT_EQ(LastError(journal_).rfind("cannot load from value ", 0), 0u) << LastError(journal_);
}

TEST_F(AttributeValueTest, TheLastStepReadsAListOnlyForAMultipleAttribute) {
  StoreValues(kOtherThing, JuxId_templatebranch, JuxLib::CJuxString::FromCStr("branch"));
  auto step = [](ObjectId attribute, JuxLib::CJuxValue multiple) {
    AttributePath path;
    path.Append(Object(attribute), true, 0);
    // A blank `multiple` leaves the choice to the kernel; a set one overrides it.
    path.multiple = multiple;
    return path;
  };
  const struct {
    const char* what;
    AttributePath path;
    bool list;
  } cases[] = {
      {"a single attribute: its value", step(JuxId_templatebranch, {}), false},
      {"the path says it is a list",
       step(JuxId_templatebranch, JuxLib::CJuxBoolean::FromBool(true)), true},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxValue out;
    // May start at false, because the walk sets its flag in both directions, unlike
    // LoadAttributeValue.
    bool found = false;
    EXPECT_EQ(LoadValueAtPath(c.path, transaction_, Object(kOtherThing), out, 0, &found), S_OK)
        << c.what;
    EXPECT_TRUE(found) << c.what;
    EXPECT_EQ(out.IsArray(), c.list) << c.what;
    // Scalar reaches the text in both shapes, the bare value and the list holding it.
    EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(out.Scalar())), "branch") << c.what;
  }
}

TEST_F(AttributeValueTest, ThePathsShapeSaysWhetherTheLastStepReadsTheWholeList) {
  auto path = [](std::initializer_list<ObjectId> steps, JuxLib::CJuxValue multiple) {
    AttributePath path;
    for (ObjectId step : steps) path.Append(Object(step), true, 0);
    path.multiple = multiple;
    return path;
  };
  const JuxLib::CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const JuxLib::CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  // The last case pairs an empty path with a `multiple` of true: ReadPathShape returns at count 0
  // before it looks at `multiple`, so the answer is still false.
  const struct {
    const char* what;
    AttributePath path;
    bool whole_list;
  } cases[] = {
      {"a multiple last step", path({JuxId_startmode, JuxId_parameters}, {}), true},
      {"a single last step", path({JuxId_templatebranch}, {}), false},
      {"the path says a single step is a list", path({JuxId_templatebranch}, yes), true},
      {"the path says a multiple step is not", path({JuxId_startmode, JuxId_parameters}, no),
       false},
      {"no step", path({}, yes), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPathShape(c.path, transaction_).whole_list, c.whole_list) << c.what;
  }

  // The walk takes the shape it is given, so a shape read once serves every root.
  StoreValues(kOtherThing, JuxId_templatebranch, JuxLib::CJuxString::FromCStr("branch"));
  // Its own shape would be a single value, so the array below can only come from the shape passed
  // in.
  const AttributePath single = path({JuxId_templatebranch}, {});
  JuxLib::CJuxValue out;
  EXPECT_EQ(LoadValueAtPath(single, {.whole_list = true}, transaction_, Object(kOtherThing), out),
            S_OK);
  EXPECT_TRUE(out.IsArray());
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(out.Scalar())), "branch");
}

TEST_F(AttributeValueTest, TheWalkTellsWhetherThePathStartsOnTheRootAndMayStartLater) {
  AttributePath path;
  path.Append(Object(JuxId_startmode), true, 0);
  path.Append(Object(JuxId_parameters), true, 0);
  JuxLib::CJuxValue out;
  bool found = true;
  EXPECT_EQ(LoadValueAtPath(path, transaction_, Object(kThing), out, 0, &found), S_FALSE);
  EXPECT_FALSE(found) << "the thing has no start mode";
  found = true;
  // S_OK does not imply a true flag: an empty path yields the root, yet has no step that could be
  // found on it.
  EXPECT_EQ(LoadValueAtPath(AttributePath(), transaction_, Object(kThing), out, 0, &found), S_OK);
  EXPECT_FALSE(found) << "no step";
  EXPECT_EQ(LoadValueAtPath(path, transaction_, Object(kReferringApp), out, 1, &found), S_FALSE)
      << "from the second step: the application has no parameters of its own";
  // Position 2 equals the count of two steps, so nothing is read and the thing's lack of a start
  // mode does not matter.
  EXPECT_EQ(LoadValueAtPath(path, transaction_, Object(kThing), out, 2, &found), S_OK);
  EXPECT_TRUE(out == Object(kThing)) << "no step left: the root";
}

}  // namespace
