/*
 * Checks which texts become a colour and how they are written back, then the rounding and clamping
 * of Shade and Tint through their CSS text.
 */
#include "wytgui/color.h"

#include <gtest/gtest.h>

#include <vector>

namespace WytGuiBase {
namespace {

TEST(ColorTest, ReadsCssTexts) {
  struct Case {
    const char* text;
    const char* css;
  };
  const std::vector<Case> cases = {
      {"#ff8000", "#ff8000"},   {"#FF8000", "#ff8000"},      {"#f80", "#ff8800"},
      {" #000000 ", "#000000"}, {"rgb(1, 2, 3)", "#010203"}, {"rgb(255,255,255)", "#ffffff"},
  };
  for (const auto& c : cases) {
    const Color color(c.text);
    EXPECT_TRUE(color.IsValid()) << c.text;
    EXPECT_EQ(color.GetCSSString(), c.css) << c.text;
  }
  // These cover wrong lengths, bad digits, a missing "#", a channel above 255, a wrong number of
  // channels, a sign and an empty channel.
  for (const char* bad : {"", "#", "#ff80", "#gg0000", "#ff8000x", "ff8000", "red", "rgb(256,0,0)",
                          "rgb(1,2)", "rgb(1,2,3,4)", "rgb(-1,0,0)", "rgb(1,,3)"}) {
    const Color color(bad);
    EXPECT_FALSE(color.IsValid()) << bad;
    EXPECT_EQ(color.GetCSSString(), "") << bad;
  }
}

TEST(ColorTest, ShadeAndTintMoveTowardsBlackAndWhite) {
  struct Case {
    Color color;
    // A member pointer lets one table drive both methods.
    void (Color::*adjust)(int);
    int percent;
    const char* css;
  };
  // 150 is clamped to 100 and gives black; -5 is clamped to 0 and changes nothing.
  const std::vector<Case> cases = {
      {Color(200, 100, 0), &Color::Shade, 50, "#643200"},
      {Color(0, 100, 255), &Color::Tint, 50, "#80b2ff"},
      {Color(10, 20, 30), &Color::Shade, 150, "#000000"},
      {Color(10, 20, 30), &Color::Tint, 100, "#ffffff"},
      {Color(10, 20, 30), &Color::Tint, -5, "#0a141e"},
      {Color(10, 20, 30), &Color::Shade, 0, "#0a141e"},
  };
  // Copies each case, because the adjustment changes the colour in place.
  for (auto c : cases) {
    (c.color.*c.adjust)(c.percent);
    EXPECT_EQ(c.color.GetCSSString(), c.css) << c.percent;
  }
}

}  // namespace
}  // namespace WytGuiBase
