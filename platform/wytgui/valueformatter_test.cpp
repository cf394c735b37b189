#include "wytgui/valueformatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace WytGuiBase {
namespace {

std::string Format(std::string_view pattern, const DateTime& value) {
  return ValueFormatter::Format(FormattingPattern(pattern), DateTimeFormattingData(value));
}

TEST(ValueFormatterTest, DateTimePatterns) {
  const DateTime value{2024, 3, 5, 14, 7, 9};
  struct Case {
    const char* pattern;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"yyyy", "2024"},
      {"MM.yyyy", "03.2024"},
      {"dd.MM.yy HH:mm:ss", "05.03.24 14:07:09"},
      {"d.M.y H:m:s", "5.3.2024 14:7:9"},
      {"'W'ww YYYY", "W10 2024"},
      {"'Q'Q yyyy", "Q1 2024"},
      {"HH 'h'", "14 h"},
      {"'It''s' yyyy", "It's 2024"},
      {"''", "'"},
      {"'open", "open"},
      {"-> x", "-> x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, value), c.text) << c.pattern;
}

TEST(ValueFormatterTest, WeekYearAcrossYearEnd) {
  EXPECT_EQ(Format("ww/YYYY (yyyy)", DateTime{2021, 1, 1}), "53/2020 (2021)");
  EXPECT_EQ(Format("'Q'Q", DateTime{2021, 12, 31}), "Q4");
}

TEST(ValueFormatterTest, EmptyPattern) {
  EXPECT_TRUE(FormattingPattern("").IsEmpty());
  EXPECT_EQ(Format("", DateTime{2024, 1, 1}), "");
}

}  // namespace
}  // namespace WytGuiBase
