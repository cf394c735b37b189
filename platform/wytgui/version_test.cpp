#include "wytgui/version.h"

#include <gtest/gtest.h>

namespace WytGuiBase {
namespace {

TEST(VersionTest, ParsesOneToFourNumbers) {
  Version version;
  ASSERT_TRUE(version.Parse("1.2.3.4"));
  EXPECT_EQ(version.ToString(), "1.2.3.4");
  ASSERT_TRUE(version.Parse("2.10"));
  EXPECT_EQ(version.ToString(), "2.10.0.0");
  ASSERT_TRUE(version.Parse("65535.0.0.65535"));
  EXPECT_EQ(version.GetPart(3), 65535);
}

TEST(VersionTest, RefusedTextGivesZero) {
  for (const char* text :
       {"", "65536", "1..2", "1.2.", ".1", "1.2.3.4.5", "a.b", "-1", "+1", " 1.2", "1.2 ", "1,2"}) {
    Version version(9, 9, 9, 9);
    EXPECT_FALSE(version.Parse(text)) << text;
    EXPECT_TRUE(version.IsZero()) << text;
  }
}

TEST(VersionTest, ComparesTheFirstParts) {
  const Version v1239(1, 2, 3, 9), v1234(1, 2, 3, 4);
  EXPECT_EQ(v1239.Compare(v1234), 0);  // the build does not count by default
  EXPECT_EQ(v1239.Compare(v1234, 4), 1);
  EXPECT_EQ(v1234.Compare(v1239, 4), -1);
  EXPECT_EQ(Version(1, 10, 0, 0).Compare(Version(1, 9, 9, 0)), 1);  // numbers, not texts
  EXPECT_EQ(Version(1, 2, 3, 0).Compare(Version(1, 2, 4, 0)), -1);
  EXPECT_EQ(Version(1, 2, 3, 0).Compare(Version(1, 2, 4, 0), 2), 0);
}

}  // namespace
}  // namespace WytGuiBase
