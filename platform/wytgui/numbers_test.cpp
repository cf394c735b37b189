/*
 * Exercises the number readers and writers at their boundaries: the ends of each integer width,
 * digit limits, stop offsets, rounding and separators. Several cases also check that a refused
 * text leaves the earlier value in place, so the order of calls within a test matters. The
 * separators are state kept by Setup; tests change them midway, and the fixture resets them after
 * each test so that the next one starts from the defaults.
 */
#include "wytgui/numbers.h"

#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace WytGuiBase {
namespace {

class NumbersTest : public ::testing::Test {
 protected:
  void TearDown() override { Setup::Reset(); }

  // Swaps the roles the two characters have by default, so a reader that ignored Setup would give
  // a different value or stop.
  static void UseGermanFormat() { Setup::Set({.thousand = '.', .comma = ','}); }
};

TEST_F(NumbersTest, Str2HyperTable) {
  struct Case {
    const char* text;
    bool is_signed;
    int max_digits;
    int result;
    std::int64_t value;
    std::size_t stop;
  };
  // The row of twenty nines is within the digit limit and fails on range; the 21-digit row fails
  // on the digit limit already.
  const std::vector<Case> cases = {
      {"123", true, 20, 0, 123, 3},
      {"-42", true, 20, 0, -42, 3},
      {"+7", true, 20, 0, 7, 2},
      {"  5", true, 20, 0, 5, 3},
      {"12abc", true, 20, 0, 12, 2},
      {"0012", true, 2, 0, 12, 4},  // leading zeros do not count
      {"9223372036854775807", true, 20, 0, std::numeric_limits<std::int64_t>::max(), 19},
      {"-9223372036854775808", true, 20, 0, std::numeric_limits<std::int64_t>::min(), 20},
      {"9223372036854775808", true, 20, -1, 0, 0},
      {"99999999999999999999", true, 20, -1, 0, 0},
      {"123456789012345678901", true, 20, -1, 0, 0},
      {"123", true, 2, -1, 0, 0},
      {"-", true, 20, -1, 0, 0},
      {"+", true, 20, -1, 0, 0},
      {"- 5", true, 20, -1, 0, 0},
      {"", true, 20, -1, 0, 0},
      {"abc", true, 20, -1, 0, 0},
      {"-5", false, 20, -1, 0, 0},
      {"5", false, 20, 0, 5, 1},
  };
  for (const auto& c : cases) {
    // Failing rows expect 0 in both, which shows that the call wrote neither.
    std::int64_t value = 0;
    std::size_t stop = 0;
    EXPECT_EQ(Str2Hyper(c.text, value, c.is_signed, c.max_digits, &stop), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(stop, c.stop) << c.text;
  }
}

TEST_F(NumbersTest, NarrowReadersCheckTheirRange) {
  std::uint64_t u64 = 0;
  EXPECT_EQ(Str2UHyper("18446744073709551615", u64), 0);
  EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Str2UHyper("18446744073709551616", u64), -1);
  EXPECT_EQ(Str2UHyper("-1", u64), -1);
  // Thirteen digits against a limit of twelve, though the value itself would fit.
  EXPECT_EQ(Str2UHyper("1234567890123", u64, 12), -1);

  std::int32_t i32 = 0;
  EXPECT_EQ(Str2Long("-2147483648", i32), 0);
  EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Str2Long("2147483648", i32), -1);
  EXPECT_EQ(Str2Long("-2147483649", i32), -1);
  int i = 0;
  EXPECT_EQ(Str2Int("2147483647", i), 0);
  EXPECT_EQ(i, std::numeric_limits<int>::max());

  std::uint32_t u32 = 0;
  std::size_t stop = 0;
  // The underscore ends the number without making it fail, and stop points at it.
  EXPECT_EQ(Str2UInt("4294967295_1", u32, &stop), 0);
  EXPECT_EQ(u32, std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(stop, 10u);
  EXPECT_EQ(Str2UInt("4294967296", u32), -1);
  EXPECT_EQ(Str2UInt("+1", u32), -1);
  // Still the value read above: neither the overflow nor the refused sign has touched it.
  EXPECT_EQ(u32, std::numeric_limits<std::uint32_t>::max());
}

TEST_F(NumbersTest, Str2DoubleUsesTheUserDecimalSeparator) {
  double value = 0;
  std::size_t stop = 0;
  EXPECT_EQ(Str2Double("3.25", value), 0);
  EXPECT_EQ(value, 3.25);
  EXPECT_EQ(Str2Double("-.5", value), 0);
  EXPECT_EQ(value, -0.5);
  // No digit follows the point, so it is not part of the number and stop stays at 2.
  EXPECT_EQ(Str2Double("12.x", value, true, 15, 15, &stop), 0);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(stop, 2u);
  // Too many decimals are refused, not rounded or cut: four against a limit of three.
  EXPECT_EQ(Str2Double("1.1234", value, true, 15, 3), -1);
  EXPECT_EQ(Str2Double("1234", value, true, 3, 3), -1);
  EXPECT_EQ(Str2Double("-1", value, false), -1);
  EXPECT_EQ(Str2Double("-", value), -1);
  EXPECT_EQ(Str2Double(".", value), -1);

  UseGermanFormat();
  EXPECT_EQ(Str2Double("1,5", value), 0);
  EXPECT_EQ(value, 1.5);
  // Str2Double takes no thousand separators, so the point ends the number after the 1.
  EXPECT_EQ(Str2Double("1.5", value, true, 15, 15, &stop), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(stop, 1u);
}

TEST_F(NumbersTest, NumberKeepsCanonicalText) {
  EXPECT_EQ(Number("-0012.50").GetText(), "-12.5");
  EXPECT_EQ(Number("0.000").GetText(), "0");
  EXPECT_EQ(Number("-0").GetText(), "0");
  EXPECT_EQ(Number(".25").GetText(), "0.25");
  EXPECT_EQ(Number(std::int64_t{-5}).GetText(), "-5");
  // These have no digit at all or leave bytes unread. "1,5" fails under any Setup, as Number takes
  // only the point.
  for (const char* bad : {"", "abc", "1e5", "1,5", "1.2.3", "-"}) {
    EXPECT_FALSE(Number(bad).IsValid()) << bad;
  }
  EXPECT_FALSE(Number().IsValid());
}

TEST_F(NumbersTest, Str2NumberTakesGroupingAndLimits) {
  UseGermanFormat();
  Number value;
  EXPECT_EQ(Str2Number("1.234.567,89", value, true, 24, 24), 0);
  EXPECT_EQ(value.GetText(), "1234567.89");
  EXPECT_EQ(Str2Number("-0,50", value, true, 24, 24), 0);
  EXPECT_EQ(value.GetText(), "-0.5");
  // Far beyond 64 bits, and kept exactly because the digits stay text.
  EXPECT_EQ(Str2Number("123456789012345678901234", value, true, 24, 0), 0);
  EXPECT_EQ(value.GetText(), "123456789012345678901234");
  EXPECT_EQ(Str2Number("1234567890123456789012345", value, true, 24, 0), -1);
  // Under this format the comma starts a fraction of three digits, one more than allowed; it does
  // not group.
  EXPECT_EQ(Str2Number("1,234", value, true, 24, 2), -1);
  EXPECT_EQ(Str2Number("-3", value, false, 24, 2), -1);
  // The three refused texts above have left the 24-digit number in place.
  EXPECT_EQ(value.GetText(), "123456789012345678901234");
  std::size_t stop = 0;
  // The point could group, but a blank follows it, so it stays unread.
  EXPECT_EQ(Str2Number("12. Mai", value, true, 24, 2, &stop), 0);
  EXPECT_EQ(value.GetText(), "12");
  EXPECT_EQ(stop, 2u);
}

TEST_F(NumbersTest, Number2StrRoundsAndGroups) {
  struct Case {
    const char* number;
    int decimals;
    const char* text;
  };
  // Rounding can change the length: -999999.5 gains a digit and with it a second separator. In
  // "0.5" the carry passes through an empty fraction and turns the 0 into 1.
  const std::vector<Case> cases = {
      {"1234567.891", 2, "1,234,567.89"},
      {"999.995", 2, "1,000.00"},
      {"-0.004", 2, "0.00"},
      {"-1234.5", 0, "-1,235"},
      {"5", 3, "5.000"},
      {"123", 0, "123"},
      {"0.5", 0, "1"},
      {"-999999.5", 0, "-1,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Number2Str(Number(c.number), c.decimals), c.text);
  EXPECT_EQ(Number2Str(Number(), 2), "");

  UseGermanFormat();
  EXPECT_EQ(Number2Str(Number("1234.5"), 2), "1.234,50");
  // Only grouping is switched off; the point expected below shows that the decimal separator is
  // back at its default.
  Setup::Set({.thousand = 0});
  EXPECT_EQ(Number2Str(Number("1234.5"), 2), "1234.50");
}

TEST_F(NumbersTest, IntegerAndDoubleTexts) {
  EXPECT_EQ(Hyper2Str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(UHyper2Str(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  // Written as a subtraction because 2147483648 alone does not fit in an int.
  EXPECT_EQ(Long2Str(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(Int2Str(1234567), "1234567");  // never grouped
  EXPECT_EQ(UInt2Str(4294967295u), "4294967295");

  EXPECT_EQ(Double2Str(3.14159, 2), "3.14");
  // Rounding leaves only zeros, and the sign goes with the lost digits.
  EXPECT_EQ(Double2Str(-0.001, 2), "0.00");
  EXPECT_EQ(Double2Str(83.6, 0), "84");
  EXPECT_EQ(Double2Str(1234567.26, 1), "1234567.3");
  UseGermanFormat();
  // The decimal separator follows Setup, but doubles are not grouped.
  EXPECT_EQ(Double2Str(1234.5, 2), "1234,50");
}

}  // namespace
}  // namespace WytGuiBase
