#include "request/maxstackdepth.h"

#include "wytgui/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// The depth is read once per process, and CTest runs each test in a
// process of its own: every test sets the variable before the first read.
void SetDepthVariable(const char* text) {
  if (text != nullptr) {
    setenv("OVTZIRK_MAX_STACKDEPTH", text, 1);
  } else {
    unsetenv("OVTZIRK_MAX_STACKDEPTH");
  }
  WytGuiBase::ResetEnvForTesting();
}

struct DepthCase {
  const char* variable;
  std::uint32_t depth;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
  *out << (c.variable != nullptr ? c.variable : "(unset)") << " -> " << c.depth;
}

class MaxStackDepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(MaxStackDepthTest, ReadsTheVariableOnceWithTheDefaultAsFloor) {
  SetDepthVariable(GetParam().variable);
  EXPECT_EQ(GetMaxStackDepth(), GetParam().depth);
  SetDepthVariable("500");
  EXPECT_EQ(GetMaxStackDepth(), GetParam().depth) << "the first reading stays";
}

INSTANTIATE_TEST_SUITE_P(Values, MaxStackDepthTest,
                         testing::Values(DepthCase{nullptr, 135}, DepthCase{"100", 135},
                                         DepthCase{"135", 135}, DepthCase{"136", 136},
                                         DepthCase{"deep", 135}, DepthCase{"200x", 135},
                                         DepthCase{"-5", 135}, DepthCase{"99999999999", 135}),
                         [](const testing::TestParamInfo<DepthCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
