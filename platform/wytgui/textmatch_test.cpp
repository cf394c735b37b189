/*
 * Checks wildcard matching, natural order and its byte keys on tables of texts. The match table
 * spells out the options of each call, while the order table is also run with its texts swapped
 * and with the order reversed. The key test has no table of results: it takes CompareNatural as
 * the reference and tries every pair of its texts.
 */
#include "wytgui/textmatch.h"

#include "wytgui/ansistr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WytGuiBase;

int Sign(int value) { return (value > 0) - (value < 0); }

// Rows fill the fields by position, with `escapes` and `matches` as two adjacent bools at the end,
// so a new field must not disturb that order.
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
  // "a*bc" against "abcbc" needs the fallback: the first "bc" matches but leaves text over, so the
  // star has to grow up to the second one. A lone trailing backslash has nothing to escape and
  // matches itself.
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
  // Only the last star is ever moved, so the search makes about one failed try for each of the
  // 20000 bytes; trying every length for every star would not finish in useful time.
  std::string pattern = std::string(50, '*') + "b";
  EXPECT_FALSE(MatchStr(text, pattern, false, false, '?', '*'));
}

// `expected` is for `a` against `b` without reversal; the loop gets the other results by negating
// it.
struct NaturalCase {
  const char* a;
  const char* b;
  bool ignore_case;
  bool skip_blanks;
  int expected;
};

TEST(CompareNaturalTest, Table) {
  // Some rows repeat the same texts under other flags: "a 2" against "a10" gives -1 with blanks
  // skipped because 2 is below 10, and without skipping because a blank sorts below '1'.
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
    // Swapping the texts and reversing the order must each flip the sign, also where only the
    // tie-break decides.
    EXPECT_EQ(CompareNatural(c.b, c.a, c.ignore_case, c.skip_blanks, false), -c.expected);
    EXPECT_EQ(CompareNatural(c.a, c.b, c.ignore_case, c.skip_blanks, true), -c.expected);
  }
}

// Every pair of texts: where their natural-order keys differ, the key order
// is the natural order; where they are equal, the texts differ in leading
// zeros or letter case only, so the natural order is the texts' own, and
// not at all when both keys are exact.
TEST(NaturalOrderKeyTest, KeysOrderAsTheNaturalOrder) {
  // Many texts sit at the key's edges: '/' and ':' are the bytes next to the digits, '[' and '_'
  // lie between upper and lower case letters, and numbers of 254 and 255 digits fall on either
  // side of the longer length form. The 300 zeros before a 5 are dropped, so that key is a prefix
  // of the last text's.
  const std::string texts[] = {
      "",
      "a",
      "A",
      "b",
      "a9",
      "a10",
      "a010",
      "a01",
      "a1",
      "A1",
      "a0",
      "a00",
      "a/",
      "a:",
      "a 1",
      "a1b",
      "a1B",
      "a1b2",
      "a12b",
      "0",
      "00",
      "9",
      "10",
      "x",
      "~",
      "_",
      "[",
      "\x7f",
      "\x80\xff",
      "\xc3\xa9",
      "a" + std::string(254, '9'),
      "a" + std::string(255, '1'),
      "a1" + std::string(255, '0'),
      "a" + std::string(300, '0') + "5",
      "a5" + std::string(3, '\0'),
  };
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      std::string key_a;
      std::string key_b;
      const bool exact_a = AppendNaturalOrderKey(a, key_a);
      const bool exact_b = AppendNaturalOrderKey(b, key_b);
      const int natural = Sign(CompareNatural(a, b, true, false, false));
      if (key_a != key_b) {
        // The string's compare orders bytes as unsigned and a prefix first, which is the order the
        // keys are made for.
        EXPECT_EQ(Sign(key_a.compare(key_b)), natural) << a << " | " << b;
      } else {
        EXPECT_EQ(Sign(AnsiStr::Compare(a, b, true)), natural) << a << " | " << b;
        // An exact key was neither lowered nor shortened: "a1" may share its key with "A1" or
        // "a01", but not with another exact text.
        if (exact_a && exact_b) {
          EXPECT_EQ(a, b);
        }
      }
    }
  }
}

}  // namespace
