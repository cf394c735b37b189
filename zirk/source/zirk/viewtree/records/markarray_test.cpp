#include "viewtree/records/markarray.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkArrayTest, EnsureMakesZeroMarksOnceAndKeepsThem) {
  MarkArray marks{5};
  EXPECT_EQ(marks.marks, nullptr);
  ASSERT_TRUE(marks.Ensure());
  std::uint8_t* first = marks.marks.get();
  ASSERT_NE(first, nullptr);
  for (std::uint32_t i = 0; i < marks.length; ++i) EXPECT_EQ(first[i], 0) << i;
  first[4] = 1;
  ASSERT_TRUE(marks.Ensure());
  EXPECT_EQ(marks.marks.get(), first);
  EXPECT_EQ(first[4], 1);
}

TEST(MarkArrayTest, NoPlacesStillGiveABuffer) {
  MarkArray marks;
  EXPECT_TRUE(marks.Ensure());
  EXPECT_NE(marks.marks, nullptr);
}

}  // namespace
