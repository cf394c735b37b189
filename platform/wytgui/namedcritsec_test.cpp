/*
 * Checks the spin count around its threshold of two processors, and that a named section keeps its
 * name and locks.
 */
#include "wytgui/namedcritsec.h"

#include <gtest/gtest.h>

namespace {

using namespace WytGuiBase;

TEST(NamedCriticalSectionTest, SpinsOnlyWithSeveralProcessors) {
  EXPECT_EQ(GetCriticalSectionSpinCount(1), 0u);
  EXPECT_EQ(GetCriticalSectionSpinCount(2), 4000u);
  EXPECT_EQ(GetCriticalSectionSpinCount(64), 4000u);
}

TEST(NamedCriticalSectionTest, KeepsItsNameAndLocks) {
  NamedCriticalSection section("WSTraceRegister");
  EXPECT_STREQ(section.GetName(), "WSTraceRegister");
  CriticalSectionLock held(section.GetSection());
  // This thread already holds the section; its owner may enter again, and each entry needs its own
  // leave.
  EXPECT_TRUE(TryEnterCriticalSection(section.GetSection()));
  LeaveCriticalSection(section.GetSection());
}

}  // namespace
