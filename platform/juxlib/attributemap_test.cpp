/*
 * Checks that the map keeps its entries sorted by attribute id whatever order they are set in, and
 * that an entry's first value follows its list. A single map runs through the whole test, so each
 * step builds on the entries left by the steps before it.
 */
#include "juxlib/attributemap.h"

#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

#include <vector>

namespace JuxLib {
namespace {

std::vector<ObjectId> Attributes(const AttributeMap& map) {
  std::vector<ObjectId> ids;
  for (const AttributeEntry& entry : map) ids.push_back(entry.Attribute());
  return ids;
}

TEST(AttributeMapTest, KeepsOneValuePerAttributeInAttributeOrder) {
  AttributeMap map;
  // The ids come unsorted and 10 comes twice: the second Set finds the entry and replaces its
  // list, so three entries remain.
  for (const ObjectId attribute : {30, 10, 20, 10}) {
    map.Set(attribute, CJuxValueArray::FromInteger(CJuxInteger::FromInt64(attribute)));
  }
  EXPECT_EQ(Attributes(map), (std::vector<ObjectId>{10, 20, 30}));
  ASSERT_NE(map.Find(20), map.end());
  EXPECT_EQ(map.Find(20)->First().ToInteger(), 20);
  EXPECT_EQ(map.Find(15), map.end());
  EXPECT_EQ(map.Find(40), map.end()) << "past the last";
  map.Set(25, CJuxValueArray());
  EXPECT_TRUE(IsNullValue(map.Find(25)->First())) << "an empty list has no first value";
  CJuxValueArray two = CJuxValueArray::FromInteger(CJuxInteger::FromInt64(7));
  ASSERT_EQ(two.Append(CJuxInteger::FromInt64(8)), S_OK);
  map.Set(25, two);
  EXPECT_EQ(map.Find(25)->First().ToInteger(), 7) << "the first value follows its list";
  EXPECT_EQ(map.Find(25)->TakeList().GetValueCount(), 2u);
  EXPECT_TRUE(IsNullValue(map.Find(25)->First())) << "nor stays once the list is taken";

  EXPECT_EQ(map.Erase(25), 1u);
  EXPECT_EQ(map.Erase(25), 0u);
  EXPECT_FALSE(map.Contains(25));
  EXPECT_EQ(Attributes(map), (std::vector<ObjectId>{10, 20, 30}));
  map.Clear();
  EXPECT_TRUE(map.Empty());
}

}  // namespace
}  // namespace JuxLib
