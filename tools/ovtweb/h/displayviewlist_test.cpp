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
          return S_OK;
        });
    FakeKernel::SetAction(
        FakeKernel::NewObject(439156, "JUX.1.1001.1.439156"),
        [this](CJuxValue* const* arguments, std::uint32_t, std::uint32_t out_mask) {
          EXPECT_EQ(out_mask, 0u);
          EXPECT_EQ(CJuxObject::FromValue(*arguments[0]), setting_);
          stored_.Assign(*arguments[1]);
          return S_OK;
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
  int reads_ = 0;
};

TEST_F(DisplayViewListTest, NewPairsAreAppendedKnownOnesMovedToTheEnd) {
  CJuxAggregate a = Entry(view_a_, object_);
  CJuxAggregate b = Entry(view_b_, object_);
  UpdateDisplayViewList(transaction_, a);
  UpdateDisplayViewList(transaction_, b);
  ASSERT_EQ(stored_.GetCount(), 2u);

  CJuxAggregate again = Entry(view_a_, object_);
  UpdateDisplayViewList(transaction_, again);
  ASSERT_EQ(stored_.GetCount(), 2u);
  EXPECT_EQ(CJuxAggregate::FromValue(stored_[0]), b);
  EXPECT_EQ(CJuxAggregate::FromValue(stored_[1]), again);
}

TEST_F(DisplayViewListTest, AggregatesWithoutBothObjectsAreLeftOut) {
  UpdateDisplayViewList(transaction_, CJuxAggregate());
  UpdateDisplayViewList(transaction_, Entry(view_a_, CJuxObject()));
  UpdateDisplayViewList(transaction_, Entry(CJuxObject(), object_));
  EXPECT_EQ(reads_, 0);
  EXPECT_EQ(stored_.GetCount(), 0u);
}

}  // namespace
}  // namespace JuxLib
