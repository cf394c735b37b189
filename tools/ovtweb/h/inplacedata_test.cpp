#include "h/inplacedata.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct FlagCase {
  std::string_view text;
  bool start;  // both flags before the call
  bool first;
  bool second;
};

TEST(InplaceDataTest, PartsOneAndThreeAreFlagsExactlyWhenTheyAreOne) {
  const FlagCase cases[] = {
      {"INPLACEDATA|1|0|1", false, true, true},
      {"INPLACEDATA|0|1|1", true, false, true},
      {"INPLACEDATA|1|1|0|1", false, true, false},
      {"INPLACEDATA", true, false, false},  // 11 characters: read, so both cleared
      {"INPLACEDATA|1", false, true, false},
      {"INPLACEDATA|11|x|1 ", true, false, false},
      {"INPLACEDATA||||", true, false, false},
      {"INPLACEDATAX|1|0|1", false, true, true},  // the parts, not the marker, are split
      // Not read: the flags stay.
      {"INPLACEDAT", true, true, true},
      {"INPLACEDAT", false, false, false},
      {"", true, true, true},
      {"inplacedata|1|0|1", false, false, false},
      {" INPLACEDATA|1|0|1", false, false, false},
      {"1|INPLACEDATA|1|1", true, true, true},
  };
  for (const FlagCase& c : cases) {
    bool first = c.start;
    bool second = c.start;
    ParseInplaceData(c.text, first, second);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

}  // namespace
