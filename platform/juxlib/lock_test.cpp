/*
 * Checks the named sections for re-entry on one thread, refusal of bad arguments, exclusion
 * between threads and independence of names.
 */
#include "juxlib/lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace JuxLib {
namespace {

constexpr const char* kSite = "OVTZIRK@1.1001 (SerialContext)";

TEST(JuxLockTest, ReentrantOnOwningThread) {
  ASSERT_EQ(JuxEnter(1, kSite), S_OK);
  ASSERT_EQ(JuxEnter(kSite), S_OK);
  EXPECT_EQ(JuxLeave(kSite), S_OK);
  EXPECT_EQ(JuxLeave(kSite), S_OK);
  // Two enters are matched by two leaves; the third finds no owner and is refused.
  EXPECT_EQ(JuxLeave(kSite), E_UNEXPECTED);
}

TEST(JuxLockTest, RefusesBadArguments) {
  EXPECT_EQ(JuxEnter(2, kSite), E_INVALIDARG);
  EXPECT_EQ(JuxEnter(nullptr), E_POINTER);
  EXPECT_EQ(JuxLeave(nullptr), E_POINTER);
}

TEST(JuxLockTest, ExclusiveAcrossThreads) {
  std::atomic<bool> entered{false};
  std::thread other;
  {
    JuxSection hold(kSite);
    other = std::thread([&] {
      JuxSection wait(kSite);
      entered = true;
    });
    // Gives the other thread time to enter if the section failed to hold it back; a slow start can
    // hide such a failure but not cause one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
    // Another thread cannot leave a section it does not hold.
    std::thread([] { EXPECT_EQ(JuxLeave(kSite), E_UNEXPECTED); }).join();
  }
  other.join();
  EXPECT_TRUE(entered);
}

TEST(JuxLockTest, NamesAreIndependent) {
  JuxSection first("OVTZIRK@1.1001 (GetEngineCacheIndex)");
  // If both names led to one section, join would never return, as first is still held.
  std::thread([] { JuxSection second("OVTZIRK@1.1001 (SerialContext)"); }).join();
}

}  // namespace
}  // namespace JuxLib
