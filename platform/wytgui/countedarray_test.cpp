/*
 * Checks the growth steps, block layout, sharing and failure behaviour of CountedArray. FullArray
 * builds blocks by hand, so a test can start at an exact capacity without going through Append.
 * Reference counts and block addresses tell whether a change was made in place or in a copy.
 */
#include "wytgui/countedarray.h"

#include "wytgui/ansistr.h"
#include "wytgui/debugabort.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WytGuiBase;

// An array whose block is exactly full with `count` elements 0..count-1.
IndexArray FullArray(std::uint32_t count) {
  // Alloc returns a block with one reference, which AssignArrayBlock hands to the array, so
  // nothing is released here.
  auto* block = IndexArray::Block::Alloc(count);
  for (std::uint32_t i = 0; i < count; ++i) block->GetValues()[i] = i;
  block->count = count;
  IndexArray array;
  array.AssignArrayBlock(block);
  return array;
}

TEST(CountedArrayTest, GrowthOfAFullArray) {
  struct Case {
    std::uint32_t count;
    std::uint32_t capacity;
  };
  // The new capacity is worked out from count + 1. 18 gives 19 + 10 = 29 and 19 gives 20 + 10 =
  // 30, where both rules meet; 98 gives 99 + 49 = 148; 100000 gives 100001 + 50000. A count of 0
  // starts from a block without room, not from the null pointer.
  for (Case c : {Case{0, 11}, Case{18, 29}, Case{19, 30}, Case{98, 148}, Case{99999, 150000},
                 Case{100000, 150001}}) {
    IndexArray array = FullArray(c.count);
    ASSERT_TRUE(array.Append(7));
    EXPECT_EQ(array.GetBlock()->capacity, c.capacity) << c.count;
    EXPECT_EQ(array.GetCount(), c.count + 1);
    EXPECT_EQ(array[c.count], 7u);
    // The last old element must have been copied; an empty array has none.
    if (c.count > 0) {
      EXPECT_EQ(array[c.count - 1], c.count - 1);
    }
  }
  // Half as much again would pass 32 bits, so the capacity stops at the largest count.
  EXPECT_EQ(GetArrayGrowth(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(CountedArrayTest, BlockLayoutIsCountCapacityCountThenValues) {
  IndexArray numbers = FullArray(2);
  // Reads the block as plain 32-bit words: references, capacity, count, then the elements 0 and 1.
  auto* words = reinterpret_cast<const std::uint32_t*>(numbers.GetBlock());
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(words[1], 2u);
  EXPECT_EQ(words[2], 2u);
  EXPECT_EQ(words[3], 0u);
  EXPECT_EQ(words[4], 1u);
  // The header takes 12 bytes; pointer-sized elements with 8-byte alignment start at 16.
  EXPECT_EQ(CountedArray<AnsiStr>::Block::kValuesOffset, 16u);
}

TEST(CountedArrayTest, AppendsInPlaceOnlyWhileUnsharedWithRoom) {
  IndexArray array;
  ASSERT_TRUE(array.Append(1));
  IndexArray::Block* block = array.GetBlock();
  ASSERT_TRUE(array.Append(2));
  // The first append made room for 11 elements, so the second stays in the block.
  EXPECT_EQ(array.GetBlock(), block);

  IndexArray other = array;
  ASSERT_TRUE(array.Append(3));
  EXPECT_NE(array.GetBlock(), block);
  EXPECT_EQ(other.GetCount(), 2u);
  EXPECT_EQ(array.GetCount(), 3u);
  // The raw pointer is still valid because `other` holds the old block, now as its only holder.
  EXPECT_EQ(block->refs, 1);
}

TEST(CountedArrayTest, CopiedBlocksLinkTheirTextsAndReleaseThemAtZero) {
  AnsiStr text("element");
  {
    CountedArray<AnsiStr> texts;
    ASSERT_TRUE(texts.Append(text));
    // One reference is held by `text`, the other by the array element.
    EXPECT_EQ(text.GetImp()->refs, 2);
    // Sharing the block does not touch the counts of its elements.
    CountedArray<AnsiStr> shared = texts;
    ASSERT_TRUE(shared.Append(AnsiStr("more")));  // copies the shared block
    EXPECT_EQ(text.GetImp()->refs, 3);
    ASSERT_TRUE(texts.Set(0, AnsiStr("replaced")));  // unshared now: in place
    EXPECT_EQ(text.GetImp()->refs, 2);
    EXPECT_EQ(shared[0], text);
  }
  // Both arrays are gone, and their blocks have released every link.
  EXPECT_EQ(text.GetImp()->refs, 1);
}

TEST(CountedArrayTest, SetAndRemoveLastCopyASharedBlockFirst) {
  IndexArray array = FullArray(3);
  IndexArray other = array;
  ASSERT_TRUE(array.Set(1, 42));
  EXPECT_EQ(other[1], 1u);
  EXPECT_EQ(array[1], 42u);
  // Shares the block again, so that RemoveLast has to copy as well.
  IndexArray third = array;
  ASSERT_TRUE(array.RemoveLast());
  EXPECT_EQ(array.GetCount(), 2u);
  EXPECT_EQ(third.GetCount(), 3u);
}

TEST(CountedArrayTest, AppendPastTheLargestCountIsRefused) {
  IndexArray array = FullArray(2);
  IndexArray::Block* block = array.GetBlock();
  block->count = 0xFFFFFFFFu;  // as if the array were full to the last index
  // Clears the message, so that the text found below comes from this append.
  SetErrorMessage("");
  EXPECT_FALSE(array.Append(9));
  EXPECT_EQ(array.GetBlock(), block);
  EXPECT_EQ(block->count, 0xFFFFFFFFu);
  EXPECT_NE(GetErrorMessage().find("overflow"), std::string::npos) << GetErrorMessage();
  // Restores the true count before the array is destroyed.
  block->count = 2;
}

TEST(CountedArrayTest, AssignArrayBlockTakesTheBlockOver) {
  IndexArray array = FullArray(1);
  // The old block is released and the new one, with room for 4 but no elements, takes its place.
  EXPECT_TRUE(array.AssignArrayBlock(IndexArray::Block::Alloc(4)));
  EXPECT_EQ(array.GetCount(), 0u);
  EXPECT_FALSE(array.AssignArrayBlock(nullptr));
  EXPECT_TRUE(array.IsEmpty());
}

}  // namespace
