#include "entry/module/modulestate.h"

#include <gtest/gtest.h>

namespace {

// The library's set-up ran before any test; its clean-up runs at unload.
TEST(ModuleStateTest, TheRunningLibraryStandsLoaded) {
  EXPECT_EQ(GetModuleState(), ModuleState::kLoaded);
}

}  // namespace
