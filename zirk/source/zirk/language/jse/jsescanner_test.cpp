#include "language/jse/jseparser.h"
#include "language/testing/jsetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tokens of `text` as "NAME" or "NAME:text" for tokens with text.
std::string Tokens(JseParser& parser, const char* text) {
  std::string tokens;
  parser.BeginParse(text);
  for (int i = 0; i < 50 && parser.Token() != SYM_JSEEOF; ++i, parser.ScanToken()) {
    if (!tokens.empty()) tokens += ' ';
    std::string name = JseSymbolName(parser.Token());
    tokens += name.substr(7);  // without "SYM_JSE"
    JseSymbol symbol = parser.Token();
    if (symbol == SYM_JSESTRING || symbol == SYM_JSENUMBER || symbol == SYM_JSEOBJECT ||
        symbol == SYM_JSEIDENT) {
      tokens += ":" + std::string(parser.TokenText().View());
    }
  }
  return tokens;
}

struct TokenCase {
  const char* text;
  const char* tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os) { PrintCaseText(c.text, os); }

class JseScannerTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(JseScannerTest, ScansTokens) {
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Tokens(parser, GetParam().text), GetParam().tokens) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JseScannerTest,
    ::testing::Values(
        TokenCase{"", ""}, TokenCase{" \t\r\n\v\f", ""}, TokenCase{"1+2", "NUMBER:1+2"},
        TokenCase{"1 + 2", "NUMBER:1 PLUS NUMBER:2"}, TokenCase{"x-1", "IDENT:x MINUS NUMBER:1"},
        TokenCase{"1-x", "NUMBER:1- IDENT:x"}, TokenCase{"12abc", "NUMBER:12 IDENT:abc"},
        TokenCase{"1,5/2", "NUMBER:1 COMMA NUMBER:5 DIV NUMBER:2"},
        TokenCase{"a&b", "IDENT:a ERROR IDENT:b"}, TokenCase{"a&&b", "IDENT:a AND IDENT:b"},
        TokenCase{"a|b||c", "IDENT:a ERROR IDENT:b OR IDENT:c"},
        TokenCase{"( ) , ; < <= > >= == != . = += -= ? : [ ] + - % * / ! ++ --",
                  "LPAR RPAR COMMA SEMICOLON LOWER LOWEREQUAL GREATER GREATEREQUAL EQUAL "
                  "NOTEQUAL DOT ASSIGN ASSIGNPLUS ASSIGNMINUS QUESTION COLON LBRACK RBRACK "
                  "PLUS MINUS PERCENT MUL DIV NOT PLUSPLUS MINUSMINUS"},
        TokenCase{"a+++b", "IDENT:a PLUSPLUS PLUS IDENT:b"},
        TokenCase{"jux.1.1.1.5", "OBJECT:JUX.1.1.1.5"},
        TokenCase{"Jux.1.1.1.5", "IDENT:Jux DOT NUMBER:1.1.1.5"},
        TokenCase{"JUX.1.1.1.5{x}.y", "OBJECT:JUX.1.1.1.5 DOT IDENT:y"},
        TokenCase{"JUX.1.1.1.5@2024-01-02T03:04:05", "OBJECT:JUX.1.1.1.5@2024-01-02T03:04:05"},
        TokenCase{"JUX.1.1.1.5@x", "OBJECT:JUX.1.1.1.5@ IDENT:x"},
        TokenCase{"JUXTA", "IDENT:JUXTA"}, TokenCase{R"('it\'s')", R"(STRING:it\'s)"},
        TokenCase{R"("say \"hi\"")", R"(STRING:say "hi")"},
        TokenCase{R"("a\\b\x")", R"(STRING:a\b\x)"},
        TokenCase{"'a\"b' \"a'b\"", "STRING:a\"b STRING:a'b"},
        TokenCase{"NULL True nullx null) true false",
                  "IDENT:NULL IDENT:True IDENT:nullx KWNULL RPAR KWTRUE KWFALSE"},
        TokenCase{"$a_b9 \xc3\xbc\xc3\xa9", "IDENT:$a_b9 IDENT:\xc3\xbc\xc3\xa9"},
        TokenCase{"#", "ERROR"}, TokenCase{"a @ b", "IDENT:a ERROR IDENT:b"}));

TEST(JseScannerEscapes, TranslatesTheNamedEscapes) {
  JseParser parser = MakeBareParser();
  parser.BeginParse(R"('\b\f\n\r\t\v\\\"')");
  EXPECT_EQ(parser.Token(), SYM_JSESTRING);
  EXPECT_EQ(parser.TokenText().View(), "\b\f\n\r\t\v\\\"");
}

TEST(JseScannerCounts, CountsEveryTokenButTheEnd) {
  JseParser parser = MakeBareParser();
  parser.BeginParse("   ");
  EXPECT_EQ(parser.Token(), SYM_JSEEOF);
  EXPECT_EQ(parser.TokenCount(), 0u);
  Tokens(parser, "a + (b)");
  EXPECT_EQ(parser.TokenCount(), 5u);
}

TEST(JseScannerStart, GivesTheFirstCharacterOfTheToken) {
  JseParser parser = MakeBareParser();
  const char* text = "a   + b";
  parser.BeginParse(text);
  const char* start = nullptr;
  EXPECT_EQ(parser.ScanToken(&start), SYM_JSEPLUS);
  EXPECT_EQ(start, text + 4);
}

TEST(JseScannerLiteralMode, ScansWordsAsStrings) {
  JseParser parser = MakeBareParser();
  parser.SetLiteralMode(true);
  EXPECT_EQ(Tokens(parser, "hello world 5 true 'x'"),
            "STRING:hello STRING:world NUMBER:5 KWTRUE STRING:x");
}

TEST(JseSymbolNames, NameEveryCodeAndNoOther) {
  EXPECT_STREQ(JseSymbolName(SYM_JSEEOF), "SYM_JSEEOF");
  EXPECT_STREQ(JseSymbolName(SYM_JSEKWFALSE), "SYM_JSEKWFALSE");
  EXPECT_STREQ(JseSymbolName(37), "SYM_JSE???");
  EXPECT_STREQ(JseSymbolName(-1), "SYM_JSE???");
}

TEST(JseIdentStart, TakesLettersDigitsUnderscoreDollarAndHighBytes) {
  for (char c : std::string("aZ09_$\xc3")) EXPECT_TRUE(JseParser::IsIdentStart(c)) << c;
  for (char c : std::string(" .-#@'\"")) EXPECT_FALSE(JseParser::IsIdentStart(c)) << c;
}

// --- Numbers ---

struct NumberCase {
  const char* text;
  const char* value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { PrintCaseText(c.text, os); }

class JseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JseNumberTest, Converts) {
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Evaluate(parser, GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JseNumberTest,
    ::testing::Values(NumberCase{"25", "I8:25"}, NumberCase{"2.5", "R8:2.5"},
                      NumberCase{"0.", "R8:0"},
                      NumberCase{"9223372036854775807", "I8:9223372036854775807"},
                      NumberCase{"1.5e3", "failed"}, NumberCase{"1.2.3", "failed"},
                      NumberCase{"1+2", "failed"}, NumberCase{"99999999999999999999", "failed"}));

TEST(JseScanNumber, WantsATarget) {
  JseParser parser = MakeBareParser();
  EXPECT_EQ(parser.ScanNumber(nullptr, WytGuiBase::AnsiStr("1")), E_POINTER);
}

// --- Error texts of the scanner ---

struct ErrorCase {
  const char* text;
  const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { PrintCaseText(c.text, os); }

class JseScannerErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JseScannerErrorTest, ReportsTheExactText) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Evaluate(parser, GetParam().text), "failed");
  EXPECT_TRUE(FAILED(parser.Result()));
  EXPECT_EQ(ReportedErrors(journal).front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JseScannerErrorTest,
    ::testing::Values(
        ErrorCase{"'abc",
                  "parser error: unterminated string, position ><, symbol \"SYM_JSEERROR\", "
                  "source \"'abc\""},
        ErrorCase{"x + 'ab\\",
                  "parser error: unterminated string escape sequence, position ><, symbol "
                  "\"SYM_JSEPLUS\", source \"x + 'ab\\\""},
        ErrorCase{"JUX.1.1.1 + 1",
                  "parser error: invalid object address \"JUX.1.1.1\", position > + 1<, symbol "
                  "\"SYM_JSEERROR\", source \"JUX.1.1.1 + 1\""},
        ErrorCase{"JUX.1.1.1.5@2024-01",
                  "parser error: invalid object address \"JUX.1.1.1.5@2024-01\", position ><, "
                  "symbol \"SYM_JSEERROR\", source \"JUX.1.1.1.5@2024-01\""},
        ErrorCase{"JUX.1.1.1.5{x",
                  "parser error: invalid object address \"JUX.1.1.1.5\", position ><, symbol "
                  "\"SYM_JSEERROR\", source \"JUX.1.1.1.5{x\""},
        ErrorCase{"1.2.3 + 4",
                  "parser error: invalid number: stop at \".3\", position > + 4<, symbol "
                  "\"SYM_JSENUMBER\", source \"1.2.3 + 4\""},
        ErrorCase{"1+2",
                  "parser error: invalid number: 1+2 stop at \"+2\", position ><, symbol "
                  "\"SYM_JSENUMBER\", source \"1+2\""},
        ErrorCase{"99999999999999999999",
                  "parser error: invalid number: 99999999999999999999 stop at "
                  "\"99999999999999999999\", position ><, symbol \"SYM_JSENUMBER\", source "
                  "\"99999999999999999999\""}));

TEST(JseReportPosition, ShowsAtMostTwentyCharactersAfterTheToken) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  EXPECT_EQ(Evaluate(parser, "1.2.3 abcdefghijklmnopqrstuvwxyz"), "failed");
  EXPECT_NE(LastError(journal).find("position > abcdefghijklmnopqrs<"), std::string::npos)
      << LastError(journal);
}

TEST(JseReportPosition, DoesNotCutACharacterApart) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  // 19 ASCII bytes, then a two-byte character across the limit.
  EXPECT_EQ(Evaluate(parser, "1.2.3 abcdefghijklmnopqr\xc3\xbc"), "failed");
  EXPECT_NE(LastError(journal).find("position > abcdefghijklmnopqr<"), std::string::npos)
      << LastError(journal);
}

TEST(JseLiteralMode, FailsSilentlyWithEFail) {
  TelemetryJournal journal;
  JseParser parser = MakeBareParser();
  parser.SetLiteralMode(true);
  for (const char* text :
       {"JUX.1.1.1", "'open", "1.2.3", "a b", "(", "a = 1", "x.y", "#", "hello world"}) {
    EXPECT_EQ(Evaluate(parser, text), "failed") << text;
    EXPECT_EQ(parser.Result(), E_FAIL) << text;
  }
  EXPECT_TRUE(ReportedErrors(journal).empty());
}

}  // namespace
