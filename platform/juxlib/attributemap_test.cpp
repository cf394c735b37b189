#include "juxlib/attributemap.h"

#include <gtest/gtest.h>

#include <vector>

namespace JuxLib {
namespace {

std::vector<ObjectId> Attributes(const AttributeMap& map) {
  std::vector<ObjectId> ids;
  for (const auto& [attribute, value] : map) ids.push_back(attribute);
  return ids;
}

TEST(AttributeMapTest, KeepsOneValuePerAttributeInAttributeOrder) {
  AttributeMap map;
  for (const ObjectId attribute : {30, 10, 20, 10}) {
    map[attribute] = CJuxInteger::FromInt64(attribute);
  }
  EXPECT_EQ(Attributes(map), (std::vector<ObjectId>{10, 20, 30}));
  ASSERT_NE(map.Find(20), map.end());
  EXPECT_EQ(map.Find(20)->second.ToInteger(), 20);
  EXPECT_EQ(map.Find(15), map.end());
  EXPECT_EQ(map.Find(40), map.end()) << "past the last";
  EXPECT_TRUE(IsNullValue(map[25])) << "added unset";

  EXPECT_EQ(map.Erase(25), 1u);
  EXPECT_EQ(map.Erase(25), 0u);
  EXPECT_FALSE(map.Contains(25));
  EXPECT_EQ(Attributes(map), (std::vector<ObjectId>{10, 20, 30}));
  map.Clear();
  EXPECT_TRUE(map.Empty());
}

}  // namespace
}  // namespace JuxLib
