/*
 * Checks that GetEnv keeps its first reading of a variable, for all threads, until
 * ResetEnvForTesting. The direct setenv calls change the environment behind the kept values, so a
 * stale answer is the expected one.
 */
#include "wytgui/env.h"

#include "wytgui/testing/tempenvtest.h"

#include <string>
#include <thread>

namespace {

using WytGuiBase::GetEnv;

class EnvTest : public TempEnvTest {};

TEST_F(EnvTest, ReadOncePerProcessUntilReset) {
  SetSetting("OVT_ENV_TEST", "first");
  SetSetting("OVT_ENV_TEST_UNSET", std::nullopt);
  EXPECT_EQ(GetEnv("OVT_ENV_TEST"), "first");
  EXPECT_EQ(GetEnv("OVT_ENV_TEST_UNSET", "8"), "8");

  ::setenv("OVT_ENV_TEST", "second", 1);
  ::setenv("OVT_ENV_TEST_UNSET", "now set", 1);
  EXPECT_EQ(GetEnv("OVT_ENV_TEST"), "first");
  // An unset variable is kept as unset; the default is applied per call and is not what is stored.
  EXPECT_EQ(GetEnv("OVT_ENV_TEST_UNSET", "8"), "8");

  WytGuiBase::ResetEnvForTesting();
  EXPECT_EQ(GetEnv("OVT_ENV_TEST"), "second");
  EXPECT_EQ(GetEnv("OVT_ENV_TEST_UNSET", "8"), "now set");
}

TEST_F(EnvTest, EveryThreadSeesTheValueReadFirst) {
  SetSetting("OVT_ENV_TEST", "first");
  EXPECT_EQ(GetEnv("OVT_ENV_TEST"), "first");
  ::setenv("OVT_ENV_TEST", "second", 1);
  std::string seen;
  // join makes the thread's write to seen visible here before it is compared.
  std::thread([&] { seen = GetEnv("OVT_ENV_TEST"); }).join();
  EXPECT_EQ(seen, "first");

  WytGuiBase::ResetEnvForTesting();
  // After the reset the new thread reads first, and the main thread then gets the value it kept.
  std::thread([&] { seen = GetEnv("OVT_ENV_TEST"); }).join();
  EXPECT_EQ(seen, "second");
  EXPECT_EQ(GetEnv("OVT_ENV_TEST"), "second");
}

TEST_F(EnvTest, EmptyValueIsNotTheDefault) {
  SetSetting("OVT_ENV_TEST", "");
  // A variable set to nothing counts as set, so the default does not apply.
  EXPECT_EQ(GetEnv("OVT_ENV_TEST", "default"), "");
}

}  // namespace
