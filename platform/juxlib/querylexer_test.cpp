/*
 * Checks the token reader by running short query texts through it and comparing the kinds, values,
 * offsets and messages of the tokens that come out. The cases go through Lex, which collects
 * tokens up to and including the first end or error token, and Kinds reduces that list to the
 * token kinds. The tables pair an input with its expected outcome, and each failed check on a
 * table entry prints the input it belongs to.
 */
#include "juxlib/querylexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

using Kind = QueryTokenKind;

// The result is never empty, and its last token is either kEof or kError. Reading stops at the
// first error, so the tests can take tokens.back() as the one error of a text.
std::vector<QueryToken> Lex(std::string_view text) {
  QueryLexer lexer(text);
  std::vector<QueryToken> tokens;
  do {
    tokens.push_back(lexer.Next());
  } while (tokens.back().kind != Kind::kEof && tokens.back().kind != Kind::kError);
  return tokens;
}

std::vector<Kind> Kinds(std::string_view text) {
  std::vector<Kind> kinds;
  for (const auto& token : Lex(text)) kinds.push_back(token.kind);
  return kinds;
}

TEST(QueryLexerTest, TokenKinds) {
  struct Case {
    std::string text;
    std::vector<Kind> kinds;
  };
  // An address needs four numbers after JUX. With three, as in JUX.1.1.1, the text falls apart
  // into a name, a dot, the float 1.1, a dot and the integer 1. In the same way "7." is an integer
  // and a dot, because no digit follows the point.
  const std::vector<Case> cases = {
      {"", {Kind::kEof}},
      {"  \n\t", {Kind::kEof}},
      {"select", {Kind::kKeyword, Kind::kEof}},
      {"objname", {Kind::kIdentifier, Kind::kEof}},
      {"JUXSYSTEM@1.1:objname",
       {Kind::kIdentifier, Kind::kDomain, Kind::kColon, Kind::kIdentifier, Kind::kEof}},
      {"JUX.1.1001.1.32480", {Kind::kAddress, Kind::kEof}},
      {"JUX.1.1.1",
       {Kind::kIdentifier, Kind::kDot, Kind::kFloat, Kind::kDot, Kind::kInteger, Kind::kEof}},
      {"JUX.1.1.1.5.GetAttributeRecursive(",
       {Kind::kAddress, Kind::kDot, Kind::kIdentifier, Kind::kLeftParen, Kind::kEof}},
      {"$objects", {Kind::kVariable, Kind::kEof}},
      {"( ) [ ] * , : . = <> < <= > >=",
       {Kind::kLeftParen, Kind::kRightParen, Kind::kLeftBracket, Kind::kRightBracket, Kind::kStar,
        Kind::kComma, Kind::kColon, Kind::kDot, Kind::kEqual, Kind::kNotEqual, Kind::kLess,
        Kind::kLessEqual, Kind::kGreater, Kind::kGreaterEqual, Kind::kEof}},
      {"12 -3 +4 1.5 2e3 7.",
       {Kind::kInteger, Kind::kInteger, Kind::kInteger, Kind::kFloat, Kind::kFloat, Kind::kInteger,
        Kind::kDot, Kind::kEof}},
      {"2023-05-01 00:00:00 AND", {Kind::kDateTime, Kind::kKeyword, Kind::kEof}},
      {"a /* TERM BEGIN JUX.1.1.1.5 */ b // rest\nc",
       {Kind::kIdentifier, Kind::kIdentifier, Kind::kIdentifier, Kind::kEof}},
      {"'a' \"b\"", {Kind::kString, Kind::kString, Kind::kEof}},
      {"\xC3\xA4nderung", {Kind::kIdentifier, Kind::kEof}},
  };
  for (const auto& c : cases) EXPECT_EQ(Kinds(c.text), c.kinds) << c.text;
}

TEST(QueryLexerTest, TokenValuesAndOffsets) {
  // The string starts at byte 36 and takes 6 bytes with its quotes and backslash, while its
  // decoded text has only 3. Offset and length describe the source text, not the value.
  auto tokens = Lex("LIMIT 5 x@1.1001:Y 2023-02-31 10:30 \"a\\\"b\"");
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0].keyword, QueryKeyword::kLimit);
  EXPECT_EQ(tokens[1].integer, 5);
  EXPECT_EQ(tokens[1].offset, 6u);
  EXPECT_EQ(tokens[3].domain_major, 1);
  EXPECT_EQ(tokens[3].domain_minor, 1001);
  // The day is not checked against the month; missing fields are 0.
  EXPECT_EQ(tokens[6].date_time, (WytGuiBase::DateTime{2023, 2, 31, 10, 30, 0}));
  EXPECT_EQ(tokens[7].text, "a\"b");
  EXPECT_EQ(tokens[7].offset, 36u);
  EXPECT_EQ(tokens[7].length, 6u);
  EXPECT_EQ(FindQueryKeyword("NoCheck"), QueryKeyword::kNocheck);
  EXPECT_EQ(QueryKeywordText(QueryKeyword::kContains), "CONTAINS");
}

TEST(QueryLexerTest, StringEscapes) {
  struct Case {
    std::string literal;
    std::string text;
  };
  const std::vector<Case> cases = {
      {R"("")", ""},
      {R"('it''s')", "it's"},
      {R"("say ""hi""")", "say \"hi\""},
      {R"("a\\b")", "a\\b"},
      {R"('a\'b')", "a'b"},
      {R"("\n\r\t\/")", "\n\r\t/"},
      {R"("\u00e4")", "\xC3\xA4"},
      {"'a\"b'", "a\"b"},
  };
  for (const auto& c : cases) {
    auto tokens = Lex(c.literal);
    // Must stop the test on failure: only after a string token is a second entry certain to exist
    // for the checks below.
    ASSERT_EQ(tokens[0].kind, Kind::kString) << c.literal;
    EXPECT_EQ(tokens[0].text, c.text) << c.literal;
    EXPECT_EQ(tokens[1].kind, Kind::kEof) << c.literal;
  }
}

TEST(QueryLexerTest, ErrorsCarryOffsetAndMessage) {
  struct Case {
    std::string text;
    std::size_t offset;
    std::string message;
  };
  // The offset is where the faulty token begins, not where the fault was noticed: an open string
  // or comment is reported at its opening mark. In the second case the last quote is escaped and
  // so closes nothing.
  const std::vector<Case> cases = {
      {"a 'open", 2, "unterminated string"},
      {"a \"ends with\\\"", 2, "unterminated string"},
      {"a /* open", 2, "unterminated comment"},
      {"a / b", 2, "unexpected character"},
      {"a # b", 2, "unexpected character"},
      {"x @1", 2, "domain @n.m expected"},
      {"$ x", 0, "variable name expected after $"},
      {"- 5", 0, "digit expected"},
      {"99999999999999999999", 0, "number out of range"},
      {"2023-13-01", 0, "date-time field out of range"},
      {"2023-05-01 24:00", 0, "date-time field out of range"},
      {"0-05-01", 0, "year out of range"},
  };
  for (const auto& c : cases) {
    auto tokens = Lex(c.text);
    ASSERT_EQ(tokens.back().kind, Kind::kError) << c.text;
    EXPECT_EQ(tokens.back().offset, c.offset) << c.text;
    EXPECT_EQ(tokens.back().text, c.message) << c.text;
  }
}

}  // namespace
}  // namespace JuxLib
