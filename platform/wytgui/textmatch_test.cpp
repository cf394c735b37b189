#include "wytgui/textmatch.h"

#include <gtest/gtest.h>

namespace {

using namespace WytGuiBase;

struct MatchCase {
  const char* text;
  const char* pattern;
  bool ignore_case;
  bool by_character;
  char one;
  char many;
  bool escapes;
  bool matches;
};

TEST(MatchStrTest, Table) {
  const MatchCase cases[] = {
      {"", "", false, false, '?', '*', false, true},
      {"", "*", false, false, '?', '*', false, true},
      {"", "?", false, false, '?', '*', false, false},
      {"abc", "abc", false, false, '?', '*', false, true},
      {"abc", "ab", false, false, '?', '*', false, false},
      {"abc", "abcd", false, false, '?', '*', false, false},
      {"abc", "a?c", false, false, '?', '*', false, true},
      {"abc", "*c", false, false, '?', '*', false, true},
      {"abc", "a*", false, false, '?', '*', false, true},
      {"abc", "*b*", false, false, '?', '*', false, true},
      {"abc", "**a**c**", false, false, '?', '*', false, true},
      {"abcbc", "a*bc", false, false, '?', '*', false, true},
      {"abcbd", "a*bc", false, false, '?', '*', false, false},
      {"mississippi", "m*iss*ppi", false, false, '?', '*', false, true},
      {"mississippi", "m*iss*ppx", false, false, '?', '*', false, false},
      {"ABC", "abc", false, false, '?', '*', false, false},
      {"ABC", "a*c", true, false, '?', '*', false, true},
      // Mozilla user agents, file-name style
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)", "*iPhone*", false, false, '?', '*', false, true},
      {"Mozilla/5.0 (Windows NT 10.0)", "*iPhone*", false, false, '?', '*', false, false},
      // LIKE style: '_' and '%'; the other style's wildcards are literal
      {"Branch_1", "Branch%", false, false, '_', '%', false, true},
      {"Branch-1", "Branch_1", false, false, '_', '%', false, true},
      {"a*c", "a*c", false, false, '_', '%', false, true},
      {"abc", "a*c", false, false, '_', '%', false, false},
      // one character: a byte, or with byCharacter a whole UTF-8 character
      {"\xC3\xA4", "?", false, false, '?', '*', false, false},
      {"\xC3\xA4", "??", false, false, '?', '*', false, true},
      {"\xC3\xA4", "?", false, true, '?', '*', false, true},
      {"x\xE2\x82\xAC"
       "y",
       "x?y", false, true, '?', '*', false, true},
      {"\xE2\x82\xAC\xE2\x82\xAC"
       "b",
       "*?b", false, true, '?', '*', false, true},
      // escapes make wildcards literal
      {"a*c", "a\\*c", false, false, '?', '*', true, true},
      {"abc", "a\\*c", false, false, '?', '*', true, false},
      {"a?", "a\\?", false, false, '?', '*', true, true},
      {"ab", "a\\?", false, false, '?', '*', true, false},
      {"a\\", "a\\", false, false, '?', '*', true, true},
      {"a\\*c", "a\\*c", false, false, '?', '*', false, true},
      {"a\\bc", "a\\*c", false, false, '?', '*', false, true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchStr(c.text, c.pattern, c.ignore_case, c.by_character, c.one, c.many, c.escapes),
              c.matches)
        << '"' << c.text << "\" ~ \"" << c.pattern << '"';
  }
}

TEST(MatchStrTest, ManyStarsOnALongTextStayFast) {
  std::string text(20000, 'a');
  std::string pattern = std::string(50, '*') + "b";
  EXPECT_FALSE(MatchStr(text, pattern, false, false, '?', '*'));
}

struct NaturalCase {
  const char* a;
  const char* b;
  bool ignore_case;
  bool skip_blanks;
  int expected;
};

TEST(CompareNaturalTest, Table) {
  const NaturalCase cases[] = {
      {"", "", true, false, 0},
      {"a", "", true, false, 1},
      {"a9", "a10", true, false, -1},
      {"a10", "a9", true, false, 1},
      {"file2.txt", "file10.txt", true, false, -1},
      {"x100y2", "x100y10", true, false, -1},
      {"007", "7", true, false, -1},  // equal numbers: byte order decides
      {"a01b", "a1c", true, false, -1},
      {"99999999999999999999999", "100000000000000000000000", true, false, -1},
      {"Apple", "apple", true, false, 0},
      {"Apple", "apple", false, false, -1},
      {"apple", "Banana", true, false, -1},
      {"apple", "Banana", false, false, 1},
      {"Zeile 2", "zeile 10", true, false, -1},
      {"a 1", "a1", true, true, -1},  // equal by the rules, then by bytes
      {"a 2", "a10", true, true, -1},
      {"a 2", "a10", true, false, -1},
      {"\xC3\xA4", "z", true, false, 1},
  };
  for (const NaturalCase& c : cases) {
    EXPECT_EQ(CompareNatural(c.a, c.b, c.ignore_case, c.skip_blanks, false), c.expected)
        << '"' << c.a << "\" vs \"" << c.b << '"';
    EXPECT_EQ(CompareNatural(c.b, c.a, c.ignore_case, c.skip_blanks, false), -c.expected);
    EXPECT_EQ(CompareNatural(c.a, c.b, c.ignore_case, c.skip_blanks, true), -c.expected);
  }
}

}  // namespace
