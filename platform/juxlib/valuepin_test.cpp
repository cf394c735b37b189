#include "juxlib/valuepin.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/objectimp.h"
#include "wytgui/refcount.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

bool Pinned(const CJuxValue& value) { return WytGuiBase::IsPinned(value.GetPointer()); }

CJuxValueArray ListOf(std::initializer_list<CJuxValue> values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(list.Append(value), S_OK);
  return list;
}

TEST(ValuePinTest, PinsAListWithTheTextsAndRecordsItHolds) {
  const CJuxValue text = CJuxString::FromCStr("Dear Anna");
  const CJuxObject object = AdoptObject(JuxObjectImp::New(ObjectKey{4711, 0}));
  JuxAggregateImp* fields = JuxAggregateImp::New(0);
  ASSERT_NE(fields, nullptr);
  fields->Set(1, text);
  const CJuxValue list = ListOf({text, object, AdoptAggregate(fields)});

  EXPECT_TRUE(PinValue(list));
  EXPECT_TRUE(Pinned(list));
  EXPECT_TRUE(Pinned(text));
  EXPECT_TRUE(WytGuiBase::IsPinned(GetObjectImp(object)));
  EXPECT_TRUE(PinValue(list)) << "pinning again changes nothing";
}

// A pinned block never lets go of what it holds, so a list or aggregate that
// holds a block that keeps counting keeps counting too, and is freed (with
// what it holds) when its last holder goes: the leak checker sees the rest.
TEST(ValuePinTest, ListsHoldingDictionariesKeepCounting) {
  const CJuxValue text = CJuxString::FromCStr("kept");
  const CJuxValue dictionary = CJuxDictionary::Create();
  JuxAggregateImp* fields = JuxAggregateImp::New(0);
  ASSERT_NE(fields, nullptr);
  fields->Set(1, dictionary);
  const CJuxValue aggregate = AdoptAggregate(fields);
  const CJuxValue list = ListOf({text, ListOf({dictionary}), aggregate});

  EXPECT_FALSE(PinValue(list));
  EXPECT_FALSE(Pinned(list));
  EXPECT_FALSE(Pinned(aggregate));
  EXPECT_FALSE(Pinned(dictionary));
  EXPECT_TRUE(Pinned(text)) << "what can be pinned still is";
}

}  // namespace
}  // namespace JuxLib
