// The tokens of condition texts, as the grammars and their messages see
// them: each token's code and printed form.
#include "query/querylexer.h"

#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "code printed-form" of every token up to and including the end.
std::vector<std::string> Tokens(const std::string& text) {
  QueryLexer lexer{WytGuiBase::AnsiStr(std::string_view(text))};
  std::vector<std::string> tokens;
  do {
    lexer.NextToken();
    tokens.push_back(std::to_string(lexer.GetToken()) + " " + lexer.TokenText());
  } while (lexer.GetToken() != QS_EOF && tokens.size() < 20);
  return tokens;
}

TEST(QueryLexerTest, TokensOfTheLanguage) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"", {"1 -eof-"}},
      {" \t\r\n ", {"1 -eof-"}},
      {"$>=5", {"62 -unknown-", "58 >=", "12 Number: 5", "1 -eof-"}},
      {"<>", {"60 <>", "1 -eof-"}},
      {"< >", {"55 <", "57 >", "1 -eof-"}},
      {"=<", {"59 =", "55 <", "1 -eof-"}},
      {"( ) * , : . <= >",
       {"50 (", "51 )", "52 *", "53 ,", "54 :", "61 .", "56 <=", "57 >", "1 -eof-"}},
      {"'it''s'", {"11 String: \"it's\"", "1 -eof-"}},
      {"\"say \"\"hi\"\"\"", {"11 String: \"say \\\"hi\\\"\"", "1 -eof-"}},
      {"'abc", {"0 -error-", "1 -eof-"}},
      {"1.5 1e5 1E-3", {"13 Number: 1.50", "13 Number: 100000.00", "13 Number: 0.00", "1 -eof-"}},
      {"1+2", {"12 Number: 1", "12 Number: 2", "1 -eof-"}},
      {"-7", {"12 Number: -7", "1 -eof-"}},
      {"+", {"0 -error-", "1 -eof-"}},
      {"- 5", {"0 -error-", "12 Number: 5", "1 -eof-"}},
      {"99999999999", {"0 -error-", "1 -eof-"}},
      {"2023-05", {"15 DateTime: 2023-05-01 00:00:00", "1 -eof-"}},
      {"2023-05-31 23:59:59", {"15 DateTime: 2023-05-31 23:59:59", "1 -eof-"}},
      {"2023-02-31", {"15 DateTime: 2023-02-31 00:00:00", "1 -eof-"}},
      // A field out of range ends the literal just after its separator.
      {"2023-13-01", {"0 -error-", "15 DateTime: 0013-01-01 00:00:00", "1 -eof-"}},
      // A blank after the day asks for an hour.
      {"2023-05-01 AND", {"0 -error-", "20 AND", "1 -eof-"}},
      {"2023-05-01)", {"15 DateTime: 2023-05-01 00:00:00", "51 )", "1 -eof-"}},
      {"@1.1", {"16 Domain: 1.1", "1 -eof-"}},
      {"@ 1 . 1", {"16 Domain: 1.1", "1 -eof-"}},
      {"@x", {"0 -error-", "1 -eof-"}},
      {"and And AND", {"20 AND", "20 AND", "20 AND", "1 -eof-"}},
      {"ANDY", {"10 Identifier: \"ANDY\"", "1 -eof-"}},
      {"sounds nocheck Includes",
       {"47 SOUNDS", "46 NOCHECK", "10 Identifier: \"Includes\"", "1 -eof-"}},
      {"JUX.1.1.1.445", {"17 Address: JUX.1.1.1.445", "1 -eof-"}},
      {"jux.1.1.1.445", {"10 Identifier: \"jux\"", "61 .", "13 Number: 1.10", "1 -eof-"}},
      {"JUX.1.1", {"10 Identifier: \"JUX\"", "61 .", "13 Number: 1.10", "1 -eof-"}},
      {"JUXSYSTEM@1.1:currvalue",
       {"10 Identifier: \"JUXSYSTEM\"", "16 Domain: 1.1", "54 :", "10 Identifier: \"currvalue\"",
        "1 -eof-"}},
      {"Größe_2", {"10 Identifier: \"Größe_2\"", "1 -eof-"}},
      {"/* c **/ $", {"62 -unknown-", "1 -eof-"}},
      {"/* open", {"1 -eof-"}},
      {"/x", {"0 -error-", "10 Identifier: \"x\"", "1 -eof-"}},
      {"#", {"0 -error-", "1 -eof-"}},
      {"# $", {"0 -error-", "62 -unknown-", "1 -eof-"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// A string's text with its escapes resolved; the other quote is plain text.
TEST(QueryLexerTest, StringsReadTheirEscapes) {
  struct Case {
    std::string literal;
    std::string text;
  };
  const Case cases[] = {
      {R"('a\tb')", "a\tb"},
      {R"('a\nb\rc')", "a\nb\rc"},
      {"'line\\\nnext'", "line\nnext"},
      {R"('\'' "\"" '\\')", "'"},
      {R"("it's")", "it's"},
      {R"('\u003C/script>')", "</script>"},
      {R"('\u00e9\u2028')", "\xC3\xA9\xE2\x80\xA8"},
      {R"('\uD83D\uDE00')", "\xF0\x9F\x98\x80"},
      {R"('\uD83D.')", "\xEF\xBF\xBD."},
      // Every other backslash stays, with the character after it.
      {R"('\x41 \u00 \q')", R"(\x41 \u00 \q)"},
      {"'\xF0\x9F\x98\x80'", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    QueryLexer lexer{WytGuiBase::AnsiStr(std::string_view(c.literal))};
    EXPECT_EQ(lexer.NextToken(), QS_STRING) << c.literal;
    EXPECT_EQ(lexer.GetString(), c.text) << c.literal;
  }
}

TEST(QueryLexerTest, LinesCountTheLineFeedsBeforeTheToken) {
  QueryLexer lexer(WytGuiBase::AnsiStr("// first\n$ =\n'a\nb' /*\n*/ 5"));
  std::vector<std::int32_t> lines;
  while (lexer.NextToken() != QS_EOF) lines.push_back(lexer.GetTokenLine());
  lines.push_back(lexer.GetTokenLine());
  EXPECT_EQ(lines, (std::vector<std::int32_t>{2, 2, 3, 5, 5}));
}

TEST(QueryLexerTest, FloatsReadWithoutLocaleAndPrintWithTheSetup) {
  WytGuiBase::Setup::Values setup;
  setup.comma = ',';
  setup.fractions = 3;
  WytGuiBase::Setup::Set(setup);
  QueryLexer lexer(WytGuiBase::AnsiStr("1.5 +2.25e1"));
  EXPECT_EQ(lexer.NextToken(), QS_FLOAT);
  EXPECT_EQ(lexer.GetFloat(), 1.5);
  EXPECT_EQ(lexer.TokenText(), "Number: 1,500");
  EXPECT_EQ(lexer.NextToken(), QS_FLOAT);
  EXPECT_EQ(lexer.GetFloat(), 22.5);
  WytGuiBase::Setup::Reset();
}

// Broken UTF-8 is no word; the lexer steps over it and goes on.
TEST(QueryLexerTest, BrokenCharactersAreErrorTokens) {
  EXPECT_EQ(Tokens("\x80 $"), (std::vector<std::string>{"0 -error-", "62 -unknown-", "1 -eof-"}));
  EXPECT_EQ(Tokens("$ \xE2\x82"),
            (std::vector<std::string>{"62 -unknown-", "0 -error-", "1 -eof-"}));
  EXPECT_EQ(Tokens("'\xE2\x82"), (std::vector<std::string>{"0 -error-", "1 -eof-"}));
  EXPECT_EQ(Tokens(std::string("$\0$", 3)), (std::vector<std::string>{"62 -unknown-", "1 -eof-"}));
}

TEST(QueryLexerTest, AttributePathsArePassedOver) {
  struct Case {
    std::string text;
    std::string after;
  };
  const Case cases[] = {
      {"$ LIKE", "LIKE"},
      {"$.objname LIKE", "LIKE"},
      {"$.JUXSYSTEM@1.1:objname LIKE", "LIKE"},
      {"$.a.JUXSYSTEM@1.1:b.c =", "="},
      {"$.5", "Number: 5"},
      {"$.a:b", ":"},
  };
  for (const Case& c : cases) {
    QueryLexer lexer{WytGuiBase::AnsiStr(std::string_view(c.text))};
    lexer.NextToken();
    lexer.NextToken();
    lexer.SkipAttributePath();
    EXPECT_EQ(lexer.TokenText(), c.after) << c.text;
  }
}

}  // namespace
