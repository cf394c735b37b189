/*
 * Checks AdvanceZoomRow on the variables dictionary of the ZoomTest fixture. Stack sets the zoom
 * levels, outermost first, and Rows stores a level's row count and row index. The tests then
 * compare the innermost level and its variables, or the whole dictionary as backup text when
 * nothing may change.
 */
#include "generation/valuepaths/zoomrow.h"

#include "h/juxvaluearray.h"
#include "viewcache/testing/zoomtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class ZoomRowTest : public ZoomTest {
 protected:
  std::string Innermost() const {
    const CJuxValue stack = variables_.GetEntry("sys_zoomstack");
    // Takes the last entry of the stack, so the stack must not be empty.
    return JuxLib::CJuxString::GetChars(
        JuxLib::CJuxValueArray::GetData(stack)[stack.GetValueCount() - 1]);
  }
  bool Has(const std::string& key) const { return variables_.HasEntry(key.c_str()); }
  std::int64_t Integer(const std::string& key) const {
    // A missing entry also reads as 0. Has tells the two apart.
    return variables_.GetEntryValue(key.c_str(), 0).ToInteger();
  }
};

TEST_F(ZoomRowTest, TheInnermostLevelMovesToTheNewRowWithItsIndexAndCount) {
  const struct {
    const char* level;
    const char* key;
    bool forward;
    const char* moved;
    std::int64_t index;
  } cases[] = {
      {"4_0_3_17", "18", true, "4_0_3_18", 4},
      {"4_0_3_17", "16", false, "4_0_3_16", 2},
      {"17", "18", true, "18", 4},  // no "_": the row key alone
  };
  for (const auto& c : cases) {
    // Each case starts from fresh variables, so entries of the case before cannot satisfy or spoil
    // its checks.
    SetUp();
    Stack({"outer_1", c.level});
    // Ten rows with the index at 3, so a step forward gives 4 and a step back gives 2.
    Rows(c.level, 10, 3);
    EXPECT_EQ(AdvanceZoomRow(variables_, JuxLib::CJuxString::FromCStr(c.key), c.forward), S_OK);
    const std::string moved = c.moved;
    EXPECT_EQ(Innermost(), moved) << c.level;
    // Still two levels: the innermost one was replaced, not pushed on top.
    EXPECT_EQ(variables_.GetEntryValueCount("sys_zoomstack"), 2u) << c.level;
    EXPECT_EQ(Integer("sys_zoomrowindex_" + moved), c.index) << c.level;
    EXPECT_EQ(Integer("sys_zoomrowcount_" + moved), 10) << c.level;
    EXPECT_FALSE(Has(std::string("sys_zoomrowindex_") + c.level)) << c.level;
    EXPECT_FALSE(Has(std::string("sys_zoomrowcount_") + c.level)) << c.level;
  }
}

TEST_F(ZoomRowTest, AMissingIndexCountsAsZero) {
  Stack({"p_1"});
  EXPECT_EQ(AdvanceZoomRow(variables_, JuxLib::CJuxString::FromCStr("2"), false), S_OK);
  // Without a Rows call the index starts from 0, and one step back gives -1, which is stored as it
  // is.
  EXPECT_EQ(Integer("sys_zoomrowindex_p_2"), -1);
}

TEST_F(ZoomRowTest, TheSameRowKeyKeepsTheLevelsVariables) {
  Stack({"p_7"});
  Rows("p_7", 10, 3);
  EXPECT_EQ(AdvanceZoomRow(variables_, JuxLib::CJuxString::FromCStr("7"), true), S_OK);
  EXPECT_EQ(Innermost(), "p_7");
  EXPECT_EQ(Integer("sys_zoomrowindex_p_7"), 4);
  // The count survives because old and new keys are the same and are not cleared.
  EXPECT_EQ(Integer("sys_zoomrowcount_p_7"), 10);
}

TEST_F(ZoomRowTest, ABlankRowKeyOrAnEmptyStackChangesNothing) {
  Stack({"p_7"});
  Rows("p_7", 10, 3);
  const std::string before = variables_.Backup().GetChars();
  EXPECT_EQ(AdvanceZoomRow(variables_, CJuxValue(), true), S_OK);
  EXPECT_EQ(variables_.Backup().GetChars(), before) << "blank row key";

  // Sets the variables up again without a stack. The row variables of "p_7" are there, but no
  // level refers to them.
  SetUp();
  Rows("p_7", 10, 3);
  const std::string empty = variables_.Backup().GetChars();
  EXPECT_EQ(AdvanceZoomRow(variables_, JuxLib::CJuxString::FromCStr("8"), true), S_OK);
  EXPECT_EQ(variables_.Backup().GetChars(), empty) << "no zoom stack";
}

}  // namespace
