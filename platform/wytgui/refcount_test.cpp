/*
 * Exercises the counting functions on bare integer arrays, whose first element serves as the
 * count, and then CountedPtr on heap blocks that record being freed. The death tests make the
 * failing call in a child process, so the test's own array keeps its value.
 */
#include "wytgui/refcount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace WytGuiBase;

// The count must come first, as the counting functions take a block's first 32 bits for it.
// `freed` is static and so can be read after the block is gone; a test that uses it sets it to 0
// first.
struct TestBlock {
  std::int32_t refs = 1;
  static inline int freed = 0;
  static void Free(TestBlock* block) {
    ++freed;
    delete block;
  }
};
using TestPtr = CountedPtr<TestBlock, &TestBlock::Free>;

TEST(RefCountTest, LinkOfADeadBlockStops) {
  std::int32_t block[2] = {0, 0};
  EXPECT_DEATH(LinkReference(block),
               "Reference::Link: 0x[0-9a-f]+: Invalid reference count \\(1\\)");
  // A count below zero is caught as well: -5 + 1 = -4, which is not above 1.
  block[0] = -5;
  EXPECT_DEATH(LinkReference(block),
               "Reference::Link: 0x[0-9a-f]+: Invalid reference count \\(-4\\)");
}

TEST(RefCountTest, UnlinkBelowZeroStops) {
  std::int32_t block[2] = {0, 0};
  EXPECT_DEATH((void)UnlinkReference(block),
               "Reference::Unlink: 0x[0-9a-f]+: Invalid reference count \\(-1\\)");
}

TEST(RefCountTest, LastUnlinkTellsTheCallerToFree) {
  std::int32_t block[2] = {1, 0};
  LinkReference(block);
  EXPECT_FALSE(IsUnshared(block));
  EXPECT_FALSE(UnlinkReference(block));
  EXPECT_TRUE(IsUnshared(block));
  EXPECT_TRUE(UnlinkReference(block));
}

TEST(RefCountTest, CountedPtrSharesAndFreesWithTheLastHolder) {
  TestBlock::freed = 0;
  {
    TestPtr first = TestPtr::Adopt(new TestBlock);
    EXPECT_TRUE(first.IsUnique());
    TestPtr second = first;
    EXPECT_EQ(first->refs, 2);
    EXPECT_FALSE(second.IsUnique());
    TestPtr& same = second;
    // The assignment links before it drops the old reference, so the count goes 2, 3, 2 and never
    // touches 0.
    second = same;  // self-assignment keeps the count
    EXPECT_EQ(first->refs, 2);
    TestPtr third = std::move(second);
    EXPECT_FALSE(second);
    // The move left `second` empty without changing the count, so this takes it from 2 to 1 and
    // `third` keeps the block alive.
    first.Reset();
    EXPECT_EQ(TestBlock::freed, 0);
    EXPECT_TRUE(third.IsUnique());
  }
  EXPECT_EQ(TestBlock::freed, 1);
}

TEST(RefCountTest, PinnedBlockIsSharedButNeverCountedNorFreed) {
  TestBlock::freed = 0;
  TestPtr first = TestPtr::Adopt(new TestBlock);
  PinReference(first.Get());
  EXPECT_TRUE(IsPinned(first.Get()));
  // The count of 1 plus kPinned; copies and resets from here on leave it as it is.
  const std::int32_t pinned = first->refs;
  {
    TestPtr copy = first;
    EXPECT_EQ(first->refs, pinned);
    EXPECT_FALSE(first.IsUnique()) << "a pinned block is never changed in place";
  }
  PinReference(first.Get());
  EXPECT_EQ(first->refs, pinned) << "pinned twice";
  first.Reset();
  EXPECT_EQ(TestBlock::freed, 0);
}

}  // namespace
