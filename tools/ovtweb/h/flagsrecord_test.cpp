#include "h/flagsrecord.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagsRecordTest, FlagBitsBecomeTheirDecimalText) {
  struct Case {
    std::uint8_t base;
    FlagsRecord::Booleans booleans;
    const char* expected;
  };
  const Case cases[] = {
      {1, {true, true}, "7"},
      {255, {false, false, false, false, false, false, false, false, false, true}, "1279"},
      {0, {}, "0"},
      {2, {true}, "2"},
      {0, {true, true, true, true, true, true, true, true, true, true}, "2046"},
  };
  for (const Case& c : cases) {
    FlagsRecord record;
    record.flags_number_text.Copy("old");
    record.SetFlags(c.base, c.booleans);
    EXPECT_EQ(record.flags_number_text.View(), c.expected) << int{c.base};
  }
}

TEST(FlagsRecordTest, ComposedTextAlwaysHoldsTwoSeparators) {
  struct Case {
    char flag;
    const char* text;
    const char* number;
    const char* expected;
  };
  const Case cases[] = {{'x', "row", "7", "x;row;7"},
                        {0, "", "", ";;"},
                        {'x', "", "", "x;;"},
                        {0, "row", "", ";row;"},
                        {0, "", "1279", ";;1279"}};
  for (const Case& c : cases) {
    FlagsRecord record;
    record.flag_character = c.flag;
    record.text.Copy(c.text);
    record.flags_number_text.Copy(c.number);
    record.composed_text.Copy("stale");
    record.ComposeText();
    EXPECT_EQ(record.composed_text.View(), c.expected);
  }
}

}  // namespace
