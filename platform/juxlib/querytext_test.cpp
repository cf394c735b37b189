#include "juxlib/querytext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

struct MatchCase {
  std::string text;
  std::string pattern;
  bool matches;
};

TEST(QueryTextTest, LikePatterns) {
  const std::vector<MatchCase> cases = {
      {"Meier", "Meier", true},
      {"Meier", "meier", true},
      {"Meier", "Mei", false},
      {"Meier", "Mei%", true},
      {"Meier", "Mei*", true},
      {"Meier", "%ei%", true},
      {"Meier", "%er", true},
      {"Meier", "%ei", false},
      {"Meier", "M_ier", true},
      {"Meier", "M?ier", true},
      {"Meier", "M_er", false},
      {"M\xC3\xA4ier", "M_ier", true},  // one wildcard takes a whole character
      {"", "%", true},
      {"", "_", false},
      {"abcabd", "%ab_", true},
      {"aaa", "a%a%a", true},
      {"aa", "a%a%a", false},
      {"a%b", "a%b", true},
      // The full-text form looks for its words anywhere.
      {"The quick brown fox", "%%brown quick", true},
      {"The quick brown fox", "%%brown cat", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesLikePattern(c.text, c.pattern), c.matches) << c.text << " LIKE " << c.pattern;
  }
}

TEST(QueryTextTest, ContainsWords) {
  const std::vector<MatchCase> cases = {
      {"Annual report 2023", "report", true},       {"Annual report 2023", "REPORT annual", true},
      {"Annual report 2023", "report 2024", false}, {"Annual report 2023", "  ", false},
      {"Annual report 2023", "*port*", true},       {"", "x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContainsWords(c.text, c.pattern), c.matches) << c.text << " CONTAINS " << c.pattern;
  }
}

TEST(QueryTextTest, Soundex) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Robert", "R163"},  {"Rupert", "R163"}, {"Ashcraft", "A261"}, {"Tymczak", "T522"},
      {"Pfister", "P236"}, {"Lee", "L000"},    {"meier", "M600"},    {"123", ""},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(Soundex(text), code) << text;
  EXPECT_TRUE(SoundsAlike("Meier", "Mayer"));
  EXPECT_FALSE(SoundsAlike("Meier", "Miller"));
  EXPECT_FALSE(SoundsAlike("", ""));
}

}  // namespace
}  // namespace JuxLib
