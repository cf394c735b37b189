#include "h/valuearrayblock.h"

#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;

TEST(ValueArrayBlockTest, ReplacesTheValueByBlankElements) {
  struct Case {
    std::uint32_t count;
    std::uint32_t capacity;
  };
  for (const Case c : {Case{.count = 3, .capacity = 0}, Case{.count = 2, .capacity = 10},
                       Case{.count = 0, .capacity = 0}, Case{.count = 0, .capacity = 4}}) {
    CJuxValue value = JuxLib::CJuxString::FromCStr("old");
    AllocValueArrayBlock(value, c.count, c.capacity);
    ASSERT_TRUE(value.IsArray()) << c.count << " " << c.capacity;
    EXPECT_EQ(value.GetValueCount(), c.count);
    const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(value);
    for (std::uint32_t i = 0; i < c.count; ++i) EXPECT_EQ(elements[i].GetTag(), JuxTag::kUnset);
  }
}

TEST(ValueArrayBlockTest, TheBlockHasTheRoomAskedFor) {
  CJuxValue value;
  AllocValueArrayBlock(value, 1, 8);
  ASSERT_TRUE(value.IsArray());
  const auto* block = static_cast<const JuxLib::ValueArrayBlock*>(value.GetPointer());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->count, 1u);
  EXPECT_GE(block->capacity, 8u);
}

}  // namespace
