/*
 * Tests the regular expression wrapper through its public calls. Two tables run pattern, option
 * and text combinations through Match and Replace; the other tests cover empty matches, buffer
 * growth, bad patterns, walking with Find, runaway backtracking and sharing between threads.
 * Failure cases also check that Replace leaves its output alone.
 */
#include "wytregex/regex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace WytOssRegexCli {
namespace {

struct MatchCase {
  const char* pattern;
  int options;
  const char* text;
  // Compared with Match's return value itself, so an error code would fail a row that expects 0.
  int expected;
};

TEST(RegexTest, MatchTable) {
  // Literals are split after some hex escapes because an escape takes in all hex digits that
  // follow: "\xFFb" would be read as one number. In the "\bgr" rows the two bytes before "gr" are
  // one letter, which counts as a word character only with kRegexUnicodeWords.
  const MatchCase cases[] = {
      // Search anywhere; anchors in the pattern narrow it.
      {"Chrome/[0-9]+", kRegexDefault, "Mozilla/5.0 Chrome/120.0 Safari", 1},
      {"^Chrome", kRegexDefault, "Mozilla/5.0 Chrome/120.0", 0},
      {"chrome", kRegexDefault, "Chrome", 0},
      {"(?i)chrome", kRegexDefault, "Chrome", 1},
      {"[,;]", kRegexDefault, "'self' https://a.example", 0},
      {"[,;]", kRegexDefault, "'self'; script-src", 1},
      {R"([^\x09,\x20-\x7E])", kRegexDefault, "'self'\thttps://a.example", 0},
      {R"([^\x09,\x20-\x7E])", kRegexDefault, "'self'\nx", 1},
      {R"([^\x09,\x20-\x7E])", kRegexDefault, "caf\xC3\xA9", 1},
      {"", kRegexDefault, "", 1},
      // Full match: a text that only contains an allowed origin is refused.
      {R"(https://app\.example\.com)", kRegexFullMatch, "https://app.example.com", 1},
      {R"(https://app\.example\.com)", kRegexFullMatch, "https://app.example.com.evil.net", 0},
      {R"(https://app\.example\.com)", kRegexFullMatch, "evil https://app.example.com", 0},
      {"a|ab", kRegexFullMatch, "ab", 1},
      {"^[_A-Za-z0-9]+[@_][0-9]+[._][0-9]+[:_][_A-Za-z0-9]+$", kRegexFullMatch,
       "OVTZIRK@1.1001:Page", 1},
      {"^[_A-Za-z0-9]+[@_][0-9]+[._][0-9]+[:_][_A-Za-z0-9]+$", kRegexFullMatch, "JUX.1.1.1.5", 0},
      // Unicode words: a boundary between two letters of any script is no boundary.
      {R"(\bgr)", kRegexUnicodeWords,
       "\xC3\xBC"
       "gr",
       0},
      {R"(\bgr)", kRegexDefault,
       "\xC3\xBC"
       "gr",
       1},
      // Invalid UTF-8 in a text is no error.
      {"b", kRegexDefault,
       "a\xFF"
       "b",
       1},
  };
  for (const MatchCase& c : cases) {
    Regex re(c.pattern, c.options);
    // ASSERT ends the test here, so a pattern that fails to compile is reported with its reason
    // and not as a wrong match.
    ASSERT_TRUE(re.IsValid()) << c.pattern << ": " << re.GetErrorMessage();
    EXPECT_EQ(re.Match(c.text), c.expected) << c.pattern << " on " << c.text;
  }
}

TEST(RegexTest, NotEmptyIgnoresEmptyMatches) {
  Regex re("x*");
  // "x*" matches the empty string at byte 0. With not_empty the search goes on and needs a real
  // "x", which "axc" has at byte 1.
  EXPECT_EQ(re.Match("abc"), 1);
  EXPECT_EQ(re.Match("abc", true), 0);
  EXPECT_EQ(re.Match("axc", true), 1);
}

struct ReplaceCase {
  const char* pattern;
  int options;
  const char* text;
  const char* replacement;
  const char* expected;
};

TEST(RegexTest, ReplaceTable) {
  // In the first row "Rotwein" stays because no boundary follows "Rot", and "rot" because case
  // counts. In the "banana" row "\\n" is a backslash followed by the word's own "n", not a line
  // break. The empty pattern matches before "a", before "b" and at the end, hence three dashes.
  const ReplaceCase cases[] = {
      {R"(\bRot\b)", kRegexUnicodeWords, "Rot und Rotwein, rot. Rot",
       R"(<span lang="de">Rot</span>)",
       R"(<span lang="de">Rot</span> und Rotwein, rot. <span lang="de">Rot</span>)"},
      {R"(\bStra\x{DF}e\b)", kRegexUnicodeWords,
       "Die Stra\xC3\x9F"
       "e und Stra\xC3\x9F"
       "enbahn",
       "X",
       "Die X und Stra\xC3\x9F"
       "enbahn"},
      // The replacement is literal: "$1" and "\\" stay as written.
      {"(a)", kRegexDefault, "banana", "$1\\", "b$1\\n$1\\n$1\\"},
      {"q", kRegexDefault, "banana", "X", "banana"},
      {"", kRegexDefault, "ab", "-", "-a-b-"},
      {"n", kRegexDefault, "", "X", ""},
  };
  for (const ReplaceCase& c : cases) {
    Regex re(c.pattern, c.options);
    ASSERT_TRUE(re.IsValid()) << c.pattern << ": " << re.GetErrorMessage();
    std::string result;
    ASSERT_EQ(re.Replace(c.text, c.replacement, result), S_OK) << c.pattern;
    EXPECT_EQ(result, c.expected) << c.pattern;
  }
}

TEST(RegexTest, ReplaceGrowsBeyondTheFirstGuess) {
  Regex re("a");
  std::string result;
  // The first buffer holds 1000 + 2 * 10 + 1 = 1021 bytes and the result needs 10000, so the
  // second pass must run.
  ASSERT_EQ(re.Replace(std::string(1000, 'a'), "0123456789", result), S_OK);
  EXPECT_EQ(result.size(), 10000u);
  EXPECT_EQ(result.substr(0, 20), "01234567890123456789");
}

TEST(RegexTest, InvalidPatternIsReported) {
  // "\xFF" is broken UTF-8, an error in a pattern though not in a text. "\\C" is valid PCRE2
  // syntax that the compile options forbid.
  for (const char* bad : {"(abc", "[z-a]", "a{2,1}", "\xFF", "\\C"}) {
    Regex re(bad);
    EXPECT_FALSE(re.IsValid()) << bad;
    EXPECT_FALSE(re.GetErrorMessage().empty()) << bad;
    EXPECT_EQ(re.Match("abc"), E_UNEXPECTED);
    std::string result = "kept";
    EXPECT_EQ(re.Replace("abc", "x", result), E_UNEXPECTED);
    EXPECT_EQ(result, "kept");
  }
  // 8 is outside the known bits 1 and 2, so a pattern that is fine by itself is still refused.
  Regex unknown("a", 8);
  EXPECT_FALSE(unknown.IsValid());
  // The offset is where the parser stopped, here the end of the four-byte pattern.
  EXPECT_EQ(Regex("(abc").GetErrorMessage(), "missing closing parenthesis at offset 4");
}

TEST(RegexTest, FindWalksTheMatchesFromAStart) {
  const Regex re(R"(\b(?:ab|c)\b)", kRegexUnicodeWords);
  const std::string text =
      "ab xab c \xC3\xA9"
      "c c";
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::size_t offset = 0;
  std::size_t length = 0;
  // Each match is at least one byte long, so start always advances; the loop ends on 0 or on an
  // error. Passing the whole text with a start, not a cut-off rest, keeps the preceding letter
  // visible to "\b".
  for (std::size_t start = 0; re.Find(text, start, offset, length) == 1; start = offset + length) {
    found.emplace_back(offset, length);
  }
  // "c" after "é" is inside a word; the boundary before `start` is seen.
  EXPECT_EQ(found, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {7, 1}, {13, 1}}));
  EXPECT_EQ(re.Find(text, 1, offset, length), 1);
  EXPECT_EQ(offset, 7u) << "no word starts inside \"ab\"";
  // One past the end is no error but simply has no match.
  EXPECT_EQ(re.Find(text, text.size() + 1, offset, length), 0);
  EXPECT_EQ(Regex("(").Find(text, 0, offset, length), E_UNEXPECTED);
  EXPECT_EQ(Regex("(a+)+$").Find(std::string(40, 'a') + "!", 0, offset, length), E_ABORT);
}

TEST(RegexTest, CatastrophicBacktrackingGivesUp) {
  // The final "!" makes "$" fail after each attempt, and 40 letters can be divided into runs in
  // 2^39 ways, far beyond the match limit.
  const std::string text = std::string(40, 'a') + "!";
  for (int options : {kRegexDefault, kRegexFullMatch}) {
    Regex re("(a+)+$", options);
    ASSERT_TRUE(re.IsValid());
    EXPECT_EQ(re.Match(text), E_ABORT);
    std::string result = "kept";
    EXPECT_EQ(re.Replace(text, "x", result), E_ABORT);
    EXPECT_EQ(result, "kept");
  }
}

TEST(RegexTest, OneExpressionServesManyThreads) {
  const Regex re(R"(\bid-[0-9]+\b)");
  std::vector<std::thread> threads;
  std::vector<int> found(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&re, &found, t] {
      for (int i = 0; i < 500; ++i) {
        // Only a return of 1 counts, so an error leaves the sum short of 500. Each thread writes
        // to its own element, which needs no lock.
        found[t] += re.Match("x id-" + std::to_string(i) + " y") > 0;
        // Must never match: "z" directly after the digits leaves no boundary, and giving back
        // digits, as in "id-1" out of "id-12z", finds none either.
        found[t] -= re.Match("x id-" + std::to_string(i) + "z") > 0;
      }
    });
  }
  // Joining first makes the counts complete and visible to this thread.
  for (std::thread& th : threads) th.join();
  for (int n : found) EXPECT_EQ(n, 500);
}

}  // namespace
}  // namespace WytOssRegexCli
