/*
 * Checks AnsiToUtf8 on defined and undefined bytes, on a long text and on an unknown code page.
 */
#include "wytgui/ansitext.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiTextTest, ReadsTheAnsiCodePageAsUtf8) {
  struct Case {
    std::string_view ansi;
    std::string_view utf8;
  };
  const Case cases[] = {
      {.ansi = "plain <a> & b", .utf8 = "plain <a> & b"},
      {.ansi = "caf\xE9 \x80 5", .utf8 = "caf\xC3\xA9 \xE2\x82\xAC 5"},
      // 0x81 is undefined in the code page.
      {.ansi = "a\x81z", .utf8 = "a\xEF\xBF\xBDz"},
      {.ansi = "", .utf8 = ""},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(WytGuiBase::AnsiToUtf8(c.ansi, out)) << c.ansi;
    EXPECT_EQ(out, c.utf8) << c.ansi;
  }
}

// Each 0xE9 becomes two UTF-8 bytes, so 10000 bytes must give 20000.
TEST(AnsiTextTest, LongTextIsConvertedWhole) {
  const std::string ansi(10000, '\xE9');
  std::string out;
  ASSERT_TRUE(WytGuiBase::AnsiToUtf8(ansi, out));
  EXPECT_EQ(out.size(), 20000u);
}

TEST(AnsiTextTest, AnUnknownCodePageConvertsNothing) {
  // Starts with old contents, since a failed call must also empty the output.
  std::string out = "old";
  EXPECT_FALSE(WytGuiBase::AnsiToUtf8("abc", out, "NO-SUCH-PAGE"));
  EXPECT_TRUE(out.empty());
}

}  // namespace
