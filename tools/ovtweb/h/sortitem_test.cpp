#include "h/sortitem.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;
using JuxTools::JuxSortIndex;
using JuxTools::JuxSortItemIndex;

JuxSortItemIndex* ItemWith(JuxSortIndex& sort, std::int64_t key) {
  auto* item = static_cast<JuxSortItemIndex*>(sort.CreateItem(nullptr));
  item->GetValue() = CJuxValue::InitWithPayload(JuxTag::kInteger, key);
  return item;
}

TEST(JuxSortItemTest, CreatedItemsHoldTheElementAndABlankWord) {
  JuxSortIndex sort;
  int element = 0;
  JuxTools::JuxSortItem* item = sort.CreateItem(&element);
  ASSERT_NE(item, nullptr);
  auto* indexed = static_cast<JuxSortItemIndex*>(item);
  EXPECT_EQ(indexed->GetElement(), &element);
  EXPECT_EQ(indexed->GetValue().GetWord(), CJuxValue::kBlankWord);
  sort.DestroyItem(item);
  sort.DestroyItem(nullptr);
}

TEST(JuxSortItemTest, CompareByTheIntegers) {
  JuxSortIndex sort;
  JuxSortItemIndex* seven = ItemWith(sort, 7);
  JuxSortItemIndex* three = ItemWith(sort, 3);
  JuxSortItemIndex* five = ItemWith(sort, 5);
  JuxSortItemIndex* other_five = ItemWith(sort, 5);
  JuxSortItemIndex* big = ItemWith(sort, std::int64_t{1} << 60);  // boxed
  EXPECT_EQ(seven->Compare(*three), 1);
  EXPECT_EQ(three->Compare(*seven), -1);
  EXPECT_EQ(five->Compare(*other_five), 0);
  EXPECT_EQ(big->Compare(*seven), 1);
  for (auto* item : {seven, three, five, other_five, big}) sort.DestroyItem(item);
}

}  // namespace
