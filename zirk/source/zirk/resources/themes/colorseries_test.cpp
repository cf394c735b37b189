/*
 * Runs DeriveColors on tables of base colours and percentages and compares the results as CSS
 * texts. At builds the expected text by tinting or shading one colour directly, and Derive turns a
 * whole result into texts, so a failure prints readable colours. The later tests cover arithmetic
 * beyond 64 bits, a request too large to hold, and a round trip in which an external Python
 * program checks the texts through a temporary JSON file.
 */
#include "resources/themes/colorseries.h"

#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using WytGuiBase::Color;

// The ends of the percentage range: their distance, 2^64 - 1, fits only an unsigned 64-bit number,
// which puts the wrapping subtraction in StepPercent to the test.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// A different channel is high in each colour, so a result listed in the wrong order shows up as a
// different text.
const Color kRed(200, 40, 40);
const Color kGreen(40, 200, 40);
const Color kBlue(40, 40, 200);

// The colour adjusted as a percentage asks: tinted above 0, shaded below.
std::string At(Color color, int percent) {
  // Zero calls neither method, and Shade takes the amount as a positive number. Nothing is clamped
  // here, so callers pass -100 to 100 and write the clamped value themselves.
  if (percent > 0) color.Tint(percent);
  if (percent < 0) color.Shade(-percent);
  return color.GetCSSString();
}

// Expects S_OK, so the failing request further down calls DeriveColors itself.
std::vector<std::string> Derive(const std::vector<Color>& base, const ColorSeries& series) {
  std::vector<Color> colors;
  EXPECT_EQ(DeriveColors(base, series, colors), S_OK);
  std::vector<std::string> texts;
  for (const Color& color : colors) texts.push_back(color.GetCSSString());
  return texts;
}

TEST(ColorSeriesTest, DerivesTheColoursTheParametersAskFor) {
  struct Case {
    const char* what;
    std::vector<Color> base;
    ColorSeries series;
    std::vector<std::string> expected;
  };
  // Fields a row omits keep their defaults: no percentage, count 0. For K 80, M 20, N 4 there are
  // three gaps over a distance of 60, so the steps fall by 20. In the widest series step 1 of 2
  // lies floor((2^64 - 1) / 2) = 2^63 - 1 from K: upwards that is -2^63 + 2^63 - 1 = -1, downwards
  // 2^63 - 1 - (2^63 - 1) = 0. The rounding towards K makes the two middles differ.
  const Case cases[] = {
      {"no K: as they are, N 0", {kRed, kGreen}, {}, {At(kRed, 0), At(kGreen, 0)}},
      {"N -3 gives every base colour",
       {kRed, kGreen},
       {.first = 30, .count = -3},
       {At(kRed, 30), At(kGreen, 30)}},
      {"N below C cuts without a series",
       {kRed, kGreen, kBlue},
       {.count = 2},
       {At(kRed, 0), At(kGreen, 0)}},
      {"K -150 shades by 100", {kRed, kBlue}, {.first = -150}, {"#000000", "#000000"}},
      {"K 250 tints by 100", {kRed}, {.first = 250}, {"#ffffff"}},
      {"K 80, M 20, N 4",
       {kBlue},
       {.first = 80, .last = 20, .count = 4},
       {At(kBlue, 80), At(kBlue, 60), At(kBlue, 40), At(kBlue, 20)}},
      {"K 20, M 80, N 8, two colours, step by step",
       {kRed, kGreen},
       {.first = 20, .last = 80, .count = 8},
       {At(kRed, 20), At(kGreen, 20), At(kRed, 40), At(kGreen, 40), At(kRed, 60), At(kGreen, 60),
        At(kRed, 80), At(kGreen, 80)}},
      {"K = M: S copies by K",
       {kRed, kGreen},
       {.first = -10, .last = -10, .count = 4},
       {At(kRed, -10), At(kGreen, -10), At(kRed, -10), At(kGreen, -10)}},
      {"three colours, N 4: S 2",
       {kRed, kGreen, kBlue},
       {.first = 0, .last = 50, .count = 4},
       {At(kRed, 0), At(kGreen, 0), At(kBlue, 0), At(kRed, 50)}},
      {"a series through 0 shades, leaves and tints",
       {kGreen},
       {.first = -30, .last = 30, .count = 3},
       {At(kGreen, -30), At(kGreen, 0), At(kGreen, 30)}},
      {"the widest series: no step overflows",
       {kRed},
       {.first = kMin, .last = kMax, .count = 3},
       {At(kRed, -100), At(kRed, -1), At(kRed, 100)}},
      {"the widest series downwards",
       {kRed},
       {.first = kMax, .last = kMin, .count = 3},
       {At(kRed, 100), At(kRed, 0), At(kRed, -100)}},
      {"K alone at the lowest value", {kRed}, {.first = kMin}, {"#000000"}},
      {"N as large as it gets without a series", {kRed}, {.count = kMax}, {At(kRed, 0)}},
      {"no base colour", {}, {.first = 20, .last = 40, .count = 5}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Derive(c.base, c.series), c.expected) << c.what;
  }
}

TEST(ColorSeriesTest, AStepsPercentageIsExactWhereStepTimesDistanceExceeds64Bits) {
  // D = 3 * 2^62 + 30 over S - 1 = 3 steps: step 2 is 2^63 + 20 from K,
  // though 2 * D does not fit 64 bits.
  const std::int64_t last = (std::int64_t{1} << 62) + 30;
  // The offsets from K = -2^63 are 0, 2^62 + 10, 2^63 + 20 and D. Step 1 is thus still far below
  // -100 and step 3 far above 100, which both clamp; only step 2, exactly 20, shows whether the
  // division was exact.
  EXPECT_EQ(
      Derive({kBlue}, {.first = kMin, .last = last, .count = 4}),
      (std::vector<std::string>{At(kBlue, -100), At(kBlue, -100), At(kBlue, 20), At(kBlue, 100)}));
}

TEST(ColorSeriesTest, ColoursThatCannotBeHeldFailWithoutColours) {
  // Starts with a colour in it, so the final check proves that a failed call also drops what the
  // caller had.
  std::vector<Color> colors{kRed};
  // Both percentages are needed: only a series reserves the full count up front and fails at once.
  // With one of them missing the reservation would be for two colours and succeed.
  EXPECT_EQ(DeriveColors({kRed, kGreen}, {.first = 10, .last = 20, .count = kMax}, colors),
            E_OUTOFMEMORY);
  EXPECT_TRUE(colors.empty());
}

// A CSS colour library reads every CSS text back to the channels the base
// library read, also after a series tinted and shaded them.
TEST(ColorSeriesTest, CssTextsReadBackWithACssColourLibrary) {
  // Keep the number of texts at 14: the count 5 * 14 and the expected total below rely on it.
  const char* const texts[] = {
      "#102030",           "#ABCDEF", "#fff",     " #0a0B0c ", "#000", "rgb(1, 2, 3)",
      "rgb( 255 ,0,128 )", "#12345",  "#1234567", "bluish",    "",     "rgb(256, 0, 0)",
      "rgb(1, 2)",         "#ggg"};
  nlohmann::json cases = nlohmann::json::array();
  std::vector<Color> base;
  // An invalid colour is written with a null rgb, a valid one with an array of its three channels.
  auto add = [&cases](const std::string& text, const Color& color) {
    cases.push_back(
        {{"text", text},
         {"css", color.GetCSSString()},
         {"rgb", color.IsValid() ? nlohmann::json{color.GetRed(), color.GetGreen(), color.GetBlue()}
                                 : nlohmann::json()}});
  };
  for (const char* text : texts) {
    base.emplace_back(text);
    add(text, base.back());
  }
  std::vector<Color> derived;
  // 70 colours from 14 make 5 steps, -70 + floor(k * 140 / 4): -70, -35, 0, 35 and 70.
  ASSERT_EQ(DeriveColors(base, {.first = -70, .last = 70, .count = 5 * 14}, derived), S_OK);
  for (const Color& color : derived) add("derived", color);
  EXPECT_EQ(cases.size(), 14u + 70u);

  // mkstemp writes the chosen name over the X's, so this must be a writable array. It also creates
  // the file; the descriptor is closed because the stream reopens it by name.
  char name[] = "/tmp/colors-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the checker reads it.
  std::ofstream(name) << cases.dump();
  const std::filesystem::path checker =
      std::filesystem::path(OVT_RESOURCES_DIR) / "testdata" / "colors_check.py";
  // An EXPECT, not an ASSERT, so the temporary file is removed even when the checker fails.
  EXPECT_EQ(WytGuiTesting::RunProgram({"/usr/bin/python3", checker.string(), name}), 0);
  std::filesystem::remove(name);
}

}  // namespace
