// Literals written by ExtendedQuote read back byte for byte through this
// lexer and through the kernel's query lexer alike, whatever the text holds.
#include "juxlib/querylexer.h"
#include "query/querylexer.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Pieces a typed text may hold, the awkward ones many times over.
const std::vector<std::string> kFragments = {
    "a",
    "Z",
    " ",
    "é",
    "ß",
    "\xE4\xB8\xAD",
    "'",
    "\"",
    "''",
    "\\",
    "\\n",
    "\n",
    "\r",
    "\r\n",
    "\t",
    "<",
    "</script>",
    "<!--<script",
    "\xE2\x80\xA8",
    "\xE2\x80\xA9",
    "\xF0\x9F\x98\x80",
    "\xF0\x90\x8D\x88",
    std::string(1, '\0'),
    "\x01",
    "\x1F",
    "\x7F",
    "*",
    "%",
    "~",
    "$",
    "u00",
    "\\u0041",
    "/*",
    "//",
};

std::vector<std::string> GeneratedTexts(std::size_t count) {
  std::mt19937 random(20261230);
  std::uniform_int_distribution<std::size_t> length(0, 12);
  std::uniform_int_distribution<std::size_t> fragment(0, kFragments.size() - 1);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += kFragments[fragment(random)];
    if (i % 7 == 0) text += '\\';  // a trailing backslash
    texts.push_back(std::move(text));
  }
  return texts;
}

TEST(QueryLexerRoundTripTest, QuotedTextsReadBackThroughBothLexers) {
  for (const std::string& text : GeneratedTexts(2000)) {
    const std::string literal = WytGuiBase::ExtendedQuote(text);
    QueryLexer lexer{WytGuiBase::AnsiStr(std::string_view(literal))};
    ASSERT_EQ(lexer.NextToken(), QS_STRING) << literal;
    EXPECT_EQ(lexer.GetString(), text) << literal;
    EXPECT_EQ(lexer.NextToken(), QS_EOF) << literal;

    JuxLib::QueryLexer kernel(literal);
    const JuxLib::QueryToken token = kernel.Next();
    ASSERT_EQ(token.kind, JuxLib::QueryTokenKind::kString) << literal;
    EXPECT_EQ(token.text, text) << literal;
    EXPECT_EQ(kernel.Next().kind, JuxLib::QueryTokenKind::kEof) << literal;
  }
}

}  // namespace
