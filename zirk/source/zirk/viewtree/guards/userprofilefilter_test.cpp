/*
 * Tests the user-profile filter against a scripted kernel action, with and without a request. The
 * fixture attaches its adapter to a request object, so Filter takes the cached path, and the calls
 * logged by the action registry show when the kernel was asked. Filter returns the remaining names
 * in list order, so one string checks both membership and order. Answers build up on the request
 * within a test, so the order of the steps matters.
 */
#include "viewtree/guards/userprofilefilter.h"

#include "com/comobject.h"
#include "com/comptr.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

class UserProfileFilterTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    // A failed attach ends the test here: without a request the filter would ask the kernel every
    // time and the call counts would mean nothing.
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
  }

  // Filters `objects` through the request's answers for `access_type`.
  std::string Filter(std::initializer_list<CJuxValue> objects, const CJuxObject& access_type,
                     HRESULT expected = S_OK) {
    CJuxValue list = List(objects);
    EXPECT_EQ(FilterByUserProfile(&adapter_, context_.transaction, list, access_type, CJuxValue(),
                                  CJuxValue()),
              expected);
    return Names(list);
  }

  std::size_t KernelCalls() const {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_FilterObjectList).size();
  }

  // gtest makes a new fixture for each test, so remembered answers do not carry over from one test
  // to the next.
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  APPControl adapter_;
};

TEST_F(UserProfileFilterTest, DecidedObjectsCostNoKernelCallAndKeepTheirOrder) {
  // The first call asks about three objects and leaves 0 and 2 allowed and 1 refused. The second
  // is answered from that alone; in the third only Thing(3) is new.
  ScriptProfileFilter({Thing(1)});
  EXPECT_EQ(Filter({Thing(0), Thing(1), Thing(2)}, Thing(3)), "thing0 thing2");
  EXPECT_EQ(KernelCalls(), 1u);
  EXPECT_EQ(Filter({Thing(2), Thing(1), Thing(1), Thing(0)}, Thing(3)), "thing2 thing0")
      << "every occurrence of a refused object goes";
  EXPECT_EQ(KernelCalls(), 1u);
  EXPECT_EQ(Filter({Thing(1), Thing(3), Thing(1), Thing(0)}, Thing(3)), "thing3 thing0");
  EXPECT_EQ(KernelCalls(), 2u) << "only the undecided object is asked about";
  // Index 1 is the second call, and its argument 0 is the list handed to the kernel.
  EXPECT_EQ(JuxLib::ActionRegistry::Get()
                .GetCalls(JuxId_FilterObjectList)[1]
                .arguments[0]
                .GetValueCount(),
            1u);
}

TEST_F(UserProfileFilterTest, AnswersHoldOnlyForTheAccessTypeTheyWereGivenFor) {
  ScriptProfileFilter({Thing(1)});
  EXPECT_EQ(Filter({Thing(0), Thing(1)}, Thing(3)), "thing0");
  // Refusing the other object gives the two questions opposite results, so an answer shared
  // between them would show.
  ScriptProfileFilter({Thing(0)});
  EXPECT_EQ(Filter({Thing(0), Thing(1)}, Aspect(0)), "thing1")
      << "a second access type is a question of its own";
  EXPECT_EQ(Filter({Thing(0), Thing(1)}, Thing(3)), "thing0") << "the first answers still hold";
  EXPECT_EQ(KernelCalls(), 2u) << "one call per question";
}

TEST_F(UserProfileFilterTest, AFailingKernelCallIsReturnedDropsTheUndecidedAndRemembersNothing) {
  ScriptProfileFilter({});
  // Thing(0) is allowed beforehand so that the failing call has something to keep.
  EXPECT_EQ(Filter({Thing(0)}, Thing(3)), "thing0");
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Filter({Thing(0), Thing(1), Thing(2)}, Thing(3), E_ACCESSDENIED), "thing0")
      << "only what was allowed before stays";
  // Had the failure been remembered as a refusal, this call would return nothing.
  ScriptProfileFilter({});
  EXPECT_EQ(Filter({Thing(1), Thing(2)}, Thing(3)), "thing1 thing2")
      << "the failed call left the objects undecided";
}

TEST_F(UserProfileFilterTest, WithoutARequestEveryCallGoesToTheKernel) {
  ScriptProfileFilter({Thing(1)});
  // Two equal rounds must cost two calls, where remembered answers would make it one.
  for (int round = 0; round < 2; ++round) {
    CJuxValue list = List({Thing(0), Thing(1)});
    EXPECT_EQ(FilterByUserProfile(nullptr, context_.transaction, list, Thing(3), CJuxValue(),
                                  CJuxValue()),
              S_OK);
    EXPECT_EQ(Names(list), "thing0");
  }
  EXPECT_EQ(KernelCalls(), 2u);
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  CJuxValue list = List({Thing(0)});
  EXPECT_EQ(
      FilterByUserProfile(nullptr, context_.transaction, list, Thing(3), CJuxValue(), CJuxValue()),
      E_ACCESSDENIED);
}

}  // namespace
