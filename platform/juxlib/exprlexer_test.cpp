/*
 * Checks the tokenizer through ExprLexer::Scan alone. The table tests turn each token into a short
 * string and compare whole lists, so a missing, extra or shifted token fails the case. The other
 * tests look at what those strings leave out: byte ranges, the lexeme and the numeric payloads,
 * and the agreement of positions with AnsiStr.
 */
#include "juxlib/exprlexer.h"

#include "wytgui/ansistr.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

// A token written as "kind start-end text" (character positions).
std::string Describe(const ExprToken& token) {
  // The kind is the number of the JuxTokenType. In the tables below 2 is an error, 3 an operator,
  // 4 a word, 5 a reference, 6 a constant, 7 a keyword, 8 a line comment and 9 a full comment.
  // Changing those values breaks the expected strings.
  return std::to_string(token.type) + " " + std::to_string(token.start) + "-" +
         std::to_string(token.end) + " " + token.text;
}

// A text without tokens gives an empty list, which is what the blank cases expect.
std::vector<std::string> DescribeAll(std::string_view text) {
  std::vector<std::string> out;
  for (const ExprToken& token : ExprLexer::Scan(text)) out.push_back(Describe(token));
  return out;
}

// The text is a C string, so a case cannot contain a NUL character.
struct ScanCase {
  const char* text;
  std::vector<std::string> tokens;
};

// Integers, floats, strings, booleans, date-times and addresses all show as kind 6, so a mix-up
// among them is not seen here unless the range or text changes too.
TEST(ExprLexerTest, KindsAndCharacterPositions) {
  const ScanCase cases[] = {
      {"", {}},
      {"  \t\r\n ", {}},
      {"BOOLEAN(1 = 1)",
       {"4 0-7 BOOLEAN", "3 7-8 (", "6 8-9 1", "3 10-11 =", "6 12-13 1", "3 13-14 )"}},
      {"a==b!=c<>d<=e>=f&&g||h",
       {"4 0-1 a", "3 1-3 ==", "4 3-4 b", "3 4-6 !=", "4 6-7 c", "3 7-9 <>", "4 9-10 d",
        "3 10-12 <=", "4 12-13 e", "3 13-15 >=", "4 15-16 f", "3 16-18 &&", "4 18-19 g",
        "3 19-21 ||", "4 21-22 h"}},
      // Words of the query language stay words; the operator words are keywords.
      {"LIMIT 5 select * FROM x where y and not z",
       {"4 0-5 LIMIT", "6 6-7 5", "4 8-14 select", "3 15-16 *", "4 17-21 FROM", "4 22-23 x",
        "4 24-29 where", "4 30-31 y", "7 32-35 AND", "7 36-39 NOT", "4 40-41 z"}},
      {"$ IS NOT NULL", {"4 0-1 $", "7 2-4 IS", "7 5-8 NOT", "7 9-13 NULL"}},
      {"True FALSE", {"6 0-4 True", "6 5-10 FALSE"}},
      // References, components and addresses are single tokens.
      {"juxobj.OVTMOSKUI@1.1001:CPGetTaskBubbleCnt(JUX.1.1001.1.5,JUX.1.1.1.6)",
       {"4 0-6 juxobj", "3 6-7 .", "5 7-42 OVTMOSKUI@1.1001:CPGetTaskBubbleCnt", "3 42-43 (",
        "6 43-57 JUX.1.1001.1.5", "3 57-58 ,", "6 58-69 JUX.1.1.1.6", "3 69-70 )"}},
      {"SCOPE(OVTZIRK@1.1001) .JUXSYSTEM@1.1:active",
       {"4 0-5 SCOPE", "3 5-6 (", "5 6-20 OVTZIRK@1.1001", "3 20-21 )", "3 22-23 .",
        "5 23-43 JUXSYSTEM@1.1:active"}},
      {"JUX JUX.x", {"4 0-3 JUX", "4 4-7 JUX", "3 7-8 .", "4 8-9 x"}},
      // Date-times begin with a four-digit year and a two-digit month.
      {"2023-05-01 10:00:00 < x", {"6 0-19 2023-05-01 10:00:00", "3 20-21 <", "4 22-23 x"}},
      {"2023-05-01 AND 2023-05 2023-5",
       {"6 0-10 2023-05-01", "7 11-14 AND", "6 15-22 2023-05", "6 23-27 2023", "3 27-28 -",
        "6 28-29 5"}},
      {"123-45", {"6 0-3 123", "3 3-4 -", "6 4-6 45"}},
      {"12 3.25 1e3 2.5E-2 7.",
       {"6 0-2 12", "6 3-7 3.25", "6 8-11 1e3", "6 12-18 2.5E-2", "6 19-20 7", "3 20-21 ."}},
      // String literals hold their decoded text; positions cover the quotes.
      {R"("a\"b" 'c\'d' "\n\t\\" "\q" '' 'it''s')",
       {"6 0-6 a\"b", "6 7-13 c'd", "6 14-22 \n\t\\", "6 23-27 q", "6 28-30 ", "6 31-38 it's"}},
      // Characters, not bytes: two 2-byte and one 3-byte character before x.
      {"'\xC3\xA4\xC3\xB6\xE2\x82\xAC' + x",
       {"6 0-5 \xC3\xA4\xC3\xB6\xE2\x82\xAC", "3 6-7 +", "4 8-9 x"}},
      {"\xC3\xBC"
       "ber = 1",
       {"4 0-4 \xC3\xBC"
        "ber",
        "3 5-6 =", "6 7-8 1"}},
      {"a // rest\nb /* TERM BEGIN JUX.1.1.1.5 */ c",
       {"4 0-1 a", "8 2-9 // rest", "4 10-11 b", "9 12-40 /* TERM BEGIN JUX.1.1.1.5 */",
        "4 41-42 c"}},
  };
  for (const ScanCase& c : cases) {
    // The text is added to the failure message because all cases share this one line.
    EXPECT_EQ(DescribeAll(c.text), c.tokens) << c.text;
  }
}

// The characters before z include two of two bytes and one of three. They add 1 + 1 + 2 = 4 bytes,
// so z is character 18 but byte 22.
TEST(ExprLexerTest, ByteRangesSliceTheSource) {
  const std::string text = "\xC3\xA4 = 'x\xE2\x82\xACy' /* \xC3\xB6 */ z";
  const std::vector<ExprToken> tokens = ExprLexer::Scan(text);
  // Has to stop the test on failure, since the lines below index up to tokens[4].
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].Source(text), "\xC3\xA4");
  EXPECT_EQ(tokens[2].Source(text), "'x\xE2\x82\xACy'");
  EXPECT_EQ(tokens[3].Source(text), "/* \xC3\xB6 */");
  EXPECT_EQ(tokens[4].Source(text), "z");
  EXPECT_EQ(tokens[4].start, 18u);
  EXPECT_EQ(tokens[4].byte_start, 22u);
}

// Readers turn character positions into bytes with AnsiStr::GetByteInx; that
// must give back the token's bytes, also around invalid UTF-8.
TEST(ExprLexerTest, CharacterPositionsMatchAnsiStr) {
  // Holds lone lead bytes, stray continuation bytes, a cut-off sequence and an overlong form. What
  // counts as one character there is up to AnsiStr, so the test compares with it and does not
  // spell out numbers.
  const std::string texts[] = {
      "\xC3\xA4 = '\xF0\x9F\x98\x80' + x",
      "'\xC3' + \x80\x80y + '\xE2\x82' # \xF0\x9F z",
      "\xF0\x9F\x98\x80\x80\x80 /* \xC3 */ 1",
      "a\xFF"
      "b <> \xC0\xAF",
  };
  for (const std::string& text : texts) {
    const WytGuiBase::AnsiStr chars(text);
    for (const ExprToken& token : ExprLexer::Scan(text)) {
      EXPECT_EQ(chars.GetByteInx(token.start), token.byte_start) << text;
      EXPECT_EQ(chars.GetByteInx(token.end), token.byte_end) << text;
    }
    // Guards the loop above, which would pass without checking anything if Scan returned no
    // tokens.
    EXPECT_GT(ExprLexer::Scan(text).size(), 2u) << text;
  }
}

TEST(ExprLexerTest, QuotedLiteralsReadBackToTheirText) {
  // The texts contain both kinds of quote, a backslash, control characters and the line separator
  // U+2028, so that the literals need escapes or doubled quotes.
  const std::string texts[] = {"plain", "a\"b\\c'd", "</script>\n\r\x01", "\xE2\x80\xA8 \xC3\xA4"};
  for (const std::string& text : texts) {
    for (const std::string& literal :
         {WytGuiBase::ExtendedQuote(text), WytGuiBase::ExtendedQuote(text, '\'', 0)}) {
      const std::vector<ExprToken> tokens = ExprLexer::Scan(literal);
      // One token proves that no quote inside the literal ended it early.
      ASSERT_EQ(tokens.size(), 1u) << literal;
      EXPECT_EQ(tokens[0].lexeme, ExprLexeme::kString) << literal;
      EXPECT_EQ(tokens[0].text, text) << literal;
    }
  }
}

// The first literal is the largest integer that fits; ErrorTokens has the next one up, which must
// fail.
TEST(ExprLexerTest, LiteralPayloads) {
  const std::vector<ExprToken> tokens = ExprLexer::Scan("9223372036854775807 0.5 'x'");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].lexeme, ExprLexeme::kInteger);
  EXPECT_EQ(tokens[0].integer, INT64_MAX);
  EXPECT_EQ(tokens[1].lexeme, ExprLexeme::kFloat);
  EXPECT_DOUBLE_EQ(tokens[1].number, 0.5);
  EXPECT_EQ(tokens[2].lexeme, ExprLexeme::kString);
}

// The text of an error token is its message, and its range shows how much was consumed.
// Unterminated strings and comments reach to the end of the text; after the other errors scanning
// goes on, as "12ab + 1" shows with the two tokens that follow.
TEST(ExprLexerTest, ErrorTokens) {
  // In the second case the backslash takes the last quote with it, so the string stays open and
  // covers 2-6. 2023 is no leap year, which makes its 29 February invalid, and hour 24 is refused
  // even with minute 00.
  const ScanCase cases[] = {
      {"'abc", {"2 0-4 unterminated string"}},
      {"x \"a\\\"", {"4 0-1 x", "2 2-6 unterminated string"}},
      {"/* open", {"2 0-7 unterminated comment"}},
      {"9223372036854775808", {"2 0-19 number out of range"}},
      {"1e999", {"2 0-5 number out of range"}},
      {"12ab + 1", {"2 0-4 malformed number", "3 5-6 +", "6 7-8 1"}},
      {"a # b", {"4 0-1 a", "2 2-3 unexpected character", "4 4-5 b"}},
      {"a & b | c",
       {"4 0-1 a", "2 2-3 unexpected character", "4 4-5 b", "2 6-7 unexpected character",
        "4 8-9 c"}},
      {"@1", {"2 0-1 unexpected character", "6 1-2 1"}},
      {"2023-13-01", {"2 0-10 invalid date-time"}},
      {"2023-02-29", {"2 0-10 invalid date-time"}},
      {"2024-05-01 24:00", {"2 0-16 invalid date-time"}},
  };
  for (const ScanCase& c : cases) {
    EXPECT_EQ(DescribeAll(c.text), c.tokens) << c.text;
  }
}

}  // namespace
}  // namespace JuxLib
