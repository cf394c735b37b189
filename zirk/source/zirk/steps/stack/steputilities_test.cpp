/*
 * Checks two step helpers through the fixture's frame and state: adding an index to the overlay
 * path, and taking the switch-out mark. Each table row writes its own inputs before the call, so
 * rows don't depend on what earlier ones left.
 */
#include "steps/testing/steptest.h"
#include "viewcache/switchoutflag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

JuxLib::CJuxValueArray Integers(const std::vector<std::int64_t>& entries) {
  JuxLib::CJuxValueArray list;
  for (const std::int64_t entry : entries) list.Append(JuxLib::CJuxInteger::FromInt64(entry));
  return list;
}

class StepUtilitiesTest : public StepTest {};

TEST_F(StepUtilitiesTest, ADepthIsAddedOrMovesTheLastOne) {
  struct Case {
    std::vector<std::int64_t> path;
    std::vector<std::int64_t> mirrored;  // "sys_overlaypath"
    std::int64_t index;
    std::vector<std::int64_t> expected;
  };
  // With 5 last, 7 is appended when the mirrored path equals the frame's, but replaces the 5 when
  // the mirror is only {2}. Indexes 4 and 2 are not above 5 and change nothing; an empty path
  // takes 3 whatever the mirror holds.
  const Case cases[] = {
      {{2, 5}, {2, 5}, 7, {2, 5, 7}}, {{2, 5}, {2}, 7, {2, 7}}, {{2, 5}, {2, 5}, 4, {2, 5}},
      {{2, 5}, {}, 2, {2, 5}},        {{}, {2}, 3, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    frame_->overlay_path = Integers(c.path);
    state_.SetEntry("sys_overlaypath", Integers(c.mirrored));
    EXPECT_EQ(frame_->AddOverlayIndex(c.index), S_OK);
    EXPECT_TRUE(frame_->overlay_path == Integers(c.expected));
  }
}

TEST_F(StepUtilitiesTest, TheSwitchOutMarkIsTakenOnce) {
  struct Case {
    JuxLib::CJuxValue mark;
    bool set;
  };
  // The integer 2 shows that a mark need not be a boolean to count as set.
  const Case cases[] = {{JuxLib::CJuxBoolean::FromBool(true), true},
                        {JuxLib::CJuxInteger::FromInt64(2), true},
                        {JuxLib::CJuxBoolean::FromBool(false), false}};
  for (const Case& c : cases) {
    state_.SetEntryValue("sys_isswitchout", c.mark);
    EXPECT_EQ(TakeSwitchOutFlag(state_), c.set);
    EXPECT_EQ(state_.TestEntry("sys_isswitchout"), !c.set) << "only a set mark is removed";
    // A second take fails in every row: a set mark is already gone, and a false one still reads as
    // unset.
    EXPECT_FALSE(TakeSwitchOutFlag(state_));
    state_.ClearEntry("sys_isswitchout");
  }
}

}  // namespace
