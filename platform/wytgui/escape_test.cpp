#include "wytgui/escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WytGuiBase {
namespace {

using namespace std::string_literals;

// Texts that try to leave a literal or an element, or carry odd bytes.
const std::vector<std::string> kHostileTexts = {
    "",
    "plain",
    "say \"hi\"",
    "it's",
    "back\\slash",
    "trailing\\",
    "\\\"",
    "\"\"''",
    "</script><script>alert(1)</script>",
    "</SCRIPT",
    "<!-- x -->",
    "</script><!--<script>",
    "line\nfeed\r\ncr",
    "tab\there",
    "ctl\x01\x1f\x7f",
    "nul\0byte"s,
    "sep\u2028para\u2029",
    "\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80",
    "%41 %zz %",
    "a+b=c&d",
    "${x}`y`",
};

struct Case {
  std::string input;
  std::string expected;
};

TEST(EscapeURLTest, EncodesAllButUnreservedAsUpperCaseHex) {
  const std::vector<Case> cases = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b/c?d=e&f#g", "a%20b%2Fc%3Fd%3De%26f%23g"},
      {"'\"<>+%", "%27%22%3C%3E%2B%25"},
      {"\xFF\x00"s, "%FF%00"},
      // percent-encoding.json (utf-8 column) where the query set agrees.
      {"\u2020", "%E2%80%A0"},
      {"\x0E"
       "A",
       "%0EA"},
      {"\uE5E5", "%EE%97%A5"},
      {"\u2212", "%E2%88%92"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeURL(c.input), c.expected) << c.input;
}

TEST(UnEscapeURLTest, DecodesAndKeepsInvalidSequences) {
  const std::vector<Case> cases = {
      // percent-encoding.json, utf-8 column back to the input.
      {"%E2%80%A0", "\u2020"},
      {"%0EA",
       "\x0E"
       "A"},
      {"%E2%80%BE\\", "\u203E\\"},
      {"%EE%97%A5", "\uE5E5"},
      {"%E2%88%92", "\u2212"},
      {"%C3%A1|", "\xC3\xA1|"},
      // Bad or partial escapes stay as they are, also at the very end.
      {"%", "%"},
      {"abc%", "abc%"},
      {"abc%4", "abc%4"},
      {"%2sf%2a", "%2sf*"},
      {"%2%2af%2a", "%2*f*"},
      {"%%2a", "%*"},
      {"%zz", "%zz"},
      {"%61%4d%4D", "aMM"},
      {"a+b", "a+b"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnEscapeURL(c.input), c.expected) << c.input;
}

TEST(UnEscapeURLTest, FormModeTurnsPlusIntoBlank) {
  EXPECT_EQ(UnEscapeURL("%61+%4d%4D", true), "a MM");
  EXPECT_EQ(UnEscapeURL("a+b+c%2B", true), "a b c+");
}

TEST(EscapeURLTest, RoundTripsEveryText) {
  for (const auto& text : kHostileTexts) {
    EXPECT_EQ(UnEscapeURL(EscapeURL(text)), text);
    EXPECT_EQ(UnEscapeURL(EscapeURL(text), true), text);
  }
}

TEST(EscapeHTMLTest, EscapesMarkupCharacters) {
  EXPECT_EQ(EscapeHTML("<a href=\"x\">'Tom' & \xC3\xA4</a>"),
            "&lt;a href=&quot;x&quot;&gt;&#39;Tom&#39; &amp; \xC3\xA4&lt;/a&gt;");
}

TEST(EscapeTest, KeepsTextInsideSingleQuotedLiteral) {
  EXPECT_EQ(Escape("it's"), "it\\'s");
  EXPECT_EQ(Escape("x\\"), "x\\\\");  // would otherwise eat the closing quote
  EXPECT_EQ(Escape("</script>"), "\\u003C/script>");
  EXPECT_EQ(Escape("a\nb"), "a\\nb");
  for (const auto& text : kHostileTexts) {
    EXPECT_EQ(ExtendedUnQuote("'" + Escape(text) + "'"), text);
  }
}

TEST(ExtendedQuoteTest, WritesDoubleQuotedScriptLiteral) {
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"abc", "\"abc\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir", "\"C:\\\\dir\""},
      {"it's", "\"it's\""},
      {"</script>", "\"\\u003C/script>\""},
      {"<!--<script>", "\"\\u003C!--\\u003Cscript>\""},
      {"a<b", "\"a\\u003Cb\""},
      {"a\r\nb\tc", "\"a\\r\\nb\tc\""},
      {"\x01\x1f"s, "\"\\u0001\\u001F\""},
      {"nul\0"s, "\"nul\\u0000\""},
      {"a\u2028b\u2029", "\"a\\u2028b\\u2029\""},
      {"\xC3\xA4\xE2\x82\xAC", "\"\xC3\xA4\xE2\x82\xAC\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedQuote(c.input), c.expected) << c.input;
}

TEST(ExtendedQuoteTest, QuoteAndSecondCharacter) {
  EXPECT_EQ(ExtendedQuote("it's \"x\"", '\'', 0), "'it\\'s \"x\"'");
  EXPECT_EQ(ExtendedQuote("it's \"x\"", '\'', '"'), "'it\\'s \\\"x\\\"'");
  EXPECT_EQ(ExtendedQuote("</p>", '\'', 0), "'\\u003C/p>'");
  EXPECT_EQ(ExtendedQuote("</p>", '\'', '/'), "'\\u003C\\/p>'");
  // Only the two string quotes open a literal; letters never get a backslash.
  EXPECT_EQ(ExtendedQuote("`n`", '`', 'n'), "\"`n`\"");
}

TEST(ExtendedQuoteTest, ReadsBackIdentically) {
  for (const auto& text : kHostileTexts) {
    EXPECT_EQ(ExtendedUnQuote(ExtendedQuote(text)), text);
    EXPECT_EQ(ExtendedUnQuote(ExtendedQuote(text, '\'', 0)), text);
    EXPECT_EQ(ExtendedUnQuote(ExtendedQuote(text, '\'', '"')), text);
  }
}

TEST(ExtendedUnQuoteTest, ScriptEscapesAndDoubledQuotes) {
  const std::vector<Case> cases = {
      {"'it''s'", "it's"},
      {"\"a\\tb\\nc\\rd\\\\e\\/f\\'g\"", "a\tb\nc\rd\\e/f'g"},
      {"'\\x41\\u00e9\\uD83D\\uDE00'", "A\xC3\xA9\xF0\x9F\x98\x80"},
      {"'\\uD800x'", "\xEF\xBF\xBDx"},  // lone surrogate
      {"'\\u12'", "u12"},
      {"'\\q'", "q"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedUnQuote(c.input), c.expected) << c.input;
}

TEST(ExtendedUnQuoteTest, LeavesOtherTextsUnchanged) {
  for (std::string text :
       {"", "\"", "abc", "JUX.1.1.1.5", "\"abc", "'abc\"", "\"a\"b\"", "\"abc\\\"", "'a' + 'b'"}) {
    EXPECT_EQ(ExtendedUnQuote(text), text);
  }
}

TEST(SimpleQuoteTest, EnclosesAndRemovesDoubleQuotes) {
  EXPECT_EQ(SimpleQuote("JUX.1.1.1.5"), "\"JUX.1.1.1.5\"");
  EXPECT_EQ(SimpleUnQuote("\"JUX.1.1.1.5\""), "JUX.1.1.1.5");
  EXPECT_EQ(SimpleUnQuote("\"a b.txt\""), "a b.txt");
  EXPECT_EQ(SimpleUnQuote("\"\""), "");
  for (std::string text : {"", "\"", "abc", "\"abc", "abc\"", "'abc'"}) {
    EXPECT_EQ(SimpleUnQuote(text), text);
  }
}

TEST(QuoteEscapeJSONTest, WritesStrictLiteral) {
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\b\f\n\r\t\x01\x1f\x7f", "\"\\b\\f\\n\\r\\t\\u0001\\u001F\x7f\""},
      {"nul\0"s, "\"nul\\u0000\""},
      {"</script>", "\"<\\/script>\""},
      {"a/b", "\"a/b\""},
      {"\u2028\u2029", "\"\\u2028\\u2029\""},
      {"\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
  };
  for (const auto& c : cases) {
    std::string literal;
    ASSERT_TRUE(QuoteEscapeJSON(c.input, literal)) << c.input;
    EXPECT_EQ(literal, c.expected);
  }
}

TEST(QuoteEscapeJSONTest, RefusesInvalidUtf8) {
  for (std::string text :
       {"\xC3", "\xFF", "a\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    std::string literal = "kept";
    EXPECT_FALSE(QuoteEscapeJSON(text, literal));
    EXPECT_EQ(literal, "kept");
  }
}

TEST(UnQuoteEscapeJSONTest, RoundTripsValidText) {
  for (const auto& text : kHostileTexts) {
    std::string literal, back;
    ASSERT_TRUE(QuoteEscapeJSON(text, literal));
    ASSERT_TRUE(UnQuoteEscapeJSON(literal, back)) << literal;
    EXPECT_EQ(back, text);
  }
}

TEST(UnQuoteEscapeJSONTest, ReadsEscapes) {
  const std::vector<Case> cases = {
      {"\"\\u0060\\u012a\\u12AB\"", "`\xC4\xAA\xE1\x8A\xAB"},
      {"\"\\uD801\\udc37\"", "\xF0\x90\x90\xB7"},
      {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
      {"\"\\u0000\"", "\0"s},
      {"\"\x7f\"", "\x7f"},
  };
  for (const auto& c : cases) {
    std::string text;
    ASSERT_TRUE(UnQuoteEscapeJSON(c.input, text)) << c.input;
    EXPECT_EQ(text, c.expected);
  }
}

TEST(UnQuoteEscapeJSONTest, RefusesMalformedLiterals) {
  for (std::string literal : {"",
                              "\"",
                              "abc",
                              "'abc'",
                              "\"abc",
                              "\"a\"b\"",
                              "\"a\" ",
                              "\"\\\"",
                              "\"\\x41\"",
                              "\"\\a\"",
                              "\"\\U0041\"",
                              "\"\\u12\"",
                              "\"\\uD800\"",
                              "\"\\uDC00\"",
                              "\"\\uD800\\u0041\"",
                              "\"\\uD800\\n\"",
                              "\"\t\"",
                              "\"\n\"",
                              "\"\xFF\"",
                              "\"\xC3\"",
                              "\"\xED\xA0\x80\""}) {
    std::string text = "kept";
    EXPECT_FALSE(UnQuoteEscapeJSON(literal, text)) << literal;
    EXPECT_EQ(text, "kept");
  }
}

}  // namespace
}  // namespace WytGuiBase
