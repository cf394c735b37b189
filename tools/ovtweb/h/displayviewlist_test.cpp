#include "h/displayviewlist.h"

#include "h/juxvaluearray.h"
#include "h/testing/fakekernel.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

using FakeKernel::ListOf;

class DisplayViewListTest : public FakeKernel::Test {
 protected:
  void SetUp() override {
    FakeKernel::SetUserEnvironment(FakeKernel::NewObject(50));
    FakeKernel::SetAction(
        FakeKernel::NewObject(439157, "JUX.1.1001.1.439157"),
        [this](CJuxValue* const* arguments, std::uint32_t count, std::uint32_t out_mask) {
          EXPECT_EQ(count, 2u);
          EXPECT_EQ(out_mask, 2u);
          EXPECT_EQ(CJuxObject::FromValue(*arguments[0]), setting_);
          *arguments[1] = stored_;
          ++reads_;
          return read_result_;
        });
    FakeKernel::SetAction(
        FakeKernel::NewObject(439156, "JUX.1.1001.1.439156"),
        [this](CJuxValue* const* arguments, std::uint32_t, std::uint32_t out_mask) {
          EXPECT_EQ(out_mask, 0u);
          EXPECT_EQ(CJuxObject::FromValue(*arguments[0]), setting_);
          EXPECT_EQ(S_OK, stored_.Assign(*arguments[1]));
          ++stores_;
          return store_result_;
        });
  }

  CJuxAggregate Entry(const CJuxObject& view, const CJuxObject& object) {
    CJuxAggregate entry = FakeKernel::NewAggregate(CJuxObject());
    if (HasValue(view)) FakeKernel::SetField(entry, first_, ListOf({view}));
    if (HasValue(object)) FakeKernel::SetField(entry, second_, ListOf({object}));
    return entry;
  }

  CJuxTransaction transaction_;
  CJuxObject setting_ = FakeKernel::NewObject(380848, "JUX.1.1001.1.380848");
  CJuxObject first_ = FakeKernel::NewObject(380850, "JUX.1.1001.1.380850");
  CJuxObject second_ = FakeKernel::NewObject(380851, "JUX.1.1001.1.380851");
  CJuxObject view_a_ = FakeKernel::NewObject(1);
  CJuxObject view_b_ = FakeKernel::NewObject(2);
  CJuxObject object_ = FakeKernel::NewObject(3);
  CJuxValueArray stored_;
  HRESULT read_result_ = S_OK;
  HRESULT store_result_ = S_OK;
  int reads_ = 0;
  int stores_ = 0;
};

TEST_F(DisplayViewListTest, NewPairsAreAppendedKnownOnesMovedToTheEnd) {
  CJuxAggregate a = Entry(view_a_, object_);
  CJuxAggregate b = Entry(view_b_, object_);
  ASSERT_EQ(S_OK, UpdateDisplayViewList(transaction_, a));
  ASSERT_EQ(S_OK, UpdateDisplayViewList(transaction_, b));
  ASSERT_EQ(stored_.GetCount(), 2u);

  CJuxAggregate again = Entry(view_a_, object_);
  ASSERT_EQ(S_OK, UpdateDisplayViewList(transaction_, again));
  ASSERT_EQ(stored_.GetCount(), 2u);
  EXPECT_EQ(CJuxAggregate::FromValue(stored_[0]), b);
  EXPECT_EQ(CJuxAggregate::FromValue(stored_[1]), again);
}

TEST_F(DisplayViewListTest, AggregatesWithoutBothObjectsAreLeftOut) {
  EXPECT_EQ(S_OK, UpdateDisplayViewList(transaction_, CJuxAggregate()));
  EXPECT_EQ(S_OK, UpdateDisplayViewList(transaction_, Entry(view_a_, CJuxObject())));
  EXPECT_EQ(S_OK, UpdateDisplayViewList(transaction_, Entry(CJuxObject(), object_)));
  EXPECT_EQ(reads_, 0);
  EXPECT_EQ(stored_.GetCount(), 0u);
}

TEST_F(DisplayViewListTest, AListThatCannotBeReadIsNotOverwritten) {
  ASSERT_EQ(S_OK, UpdateDisplayViewList(transaction_, Entry(view_a_, object_)));
  read_result_ = E_FAIL;
  EXPECT_EQ(UpdateDisplayViewList(transaction_, Entry(view_b_, object_)), E_FAIL);
  EXPECT_EQ(stores_, 1) << "only the first update stored";
  EXPECT_EQ(stored_.GetCount(), 1u);
}

TEST_F(DisplayViewListTest, AFailedStoreIsAnswered) {
  store_result_ = E_ACCESSDENIED;
  EXPECT_EQ(UpdateDisplayViewList(transaction_, Entry(view_a_, object_)), E_ACCESSDENIED);
}

}  // namespace
}  // namespace JuxLib
