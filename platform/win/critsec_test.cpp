/*
 * Checks re-entry by the owner and exclusion of other threads; the attempts by others run on
 * helper threads because the owner's own would succeed.
 */
#include "win/critsec.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CriticalSectionTest, ReentrantForOwnerExclusiveForOthers) {
  CRITICAL_SECTION cs;
  InitializeCriticalSectionAndSpinCount(&cs, 4000);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  BOOL other = TRUE;
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(other);
  // Two leaves match the two successful enters above.
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  std::thread([&] {
    other = TryEnterCriticalSection(&cs);
    // The helper must leave before it ends, or the section would be deleted while held.
    if (other) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_TRUE(other);
  DeleteCriticalSection(&cs);
}

}  // namespace
