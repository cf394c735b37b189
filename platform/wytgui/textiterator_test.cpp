/*
 * Runs the iterators over tables of short texts and compares the collected pieces with the
 * expected ones, copied into strings. Slices are collected in both directions and must agree; a
 * separate test changes direction midway. The last test covers the trimming functions of
 * cleanstr.h.
 */
#include "wytgui/textiterator.h"

#include "wytgui/cleanstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace WytGuiBase;

std::vector<std::string> Forward(std::string_view text, std::string_view separators) {
  std::vector<std::string> slices;
  SliceIterator it(text, separators);
  while (it.ToNext()) slices.emplace_back(it.GetSlice());
  return slices;
}

// Walks from the last slice to the first but inserts at the front, so the result is in text order
// and can be compared with Forward's.
std::vector<std::string> Backward(std::string_view text, std::string_view separators) {
  std::vector<std::string> slices;
  SliceIterator it(text, separators);
  while (it.ToPrev()) slices.emplace(slices.begin(), it.GetSlice());
  return slices;
}

using Pieces = std::vector<std::string>;

TEST(SliceIteratorTest, KeepsEmptySlicesBothWays) {
  struct Case {
    const char* text;
    const char* separators;
    Pieces slices;
  };
  // The number of slices is always one more than that of the separators: "a;;b;" has three and
  // gives four, two of them empty.
  const Case cases[] = {
      {"", ";", {""}},
      {"a", ";", {"a"}},
      {";", ";", {"", ""}},
      {"a;;b;", ";", {"a", "", "b", ""}},
      {"http://host/path?q#f", "/#?", {"http:", "", "host", "path", "q", "f"}},
      {"key: value;x", " :;", {"key", "", "value", "x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Forward(c.text, c.separators), c.slices) << c.text;
    EXPECT_EQ(Backward(c.text, c.separators), c.slices) << c.text;
  }
}

TEST(SliceIteratorTest, StepsBackFromTheEndAndTurns) {
  SliceIterator it("report.final.pdf", ".");
  ASSERT_TRUE(it.ToPrev());
  EXPECT_EQ(it.GetSlice(), "pdf");
  ASSERT_TRUE(it.ToPrev());
  EXPECT_EQ(it.GetSlice(), "final");
  // Turning round moves to the neighbour of the current slice and does not repeat it.
  ASSERT_TRUE(it.ToNext());
  EXPECT_EQ(it.GetSlice(), "pdf");
  EXPECT_FALSE(it.ToNext());
  // The failed move put the iterator outside, so this one starts again at the first slice.
  ASSERT_TRUE(it.ToNext());
  EXPECT_EQ(it.GetSlice(), "report");
}

TEST(LineIteratorTest, LinesWithoutTheirEnds) {
  struct Case {
    const char* text;
    Pieces lines;
  };
  // Only "\r\n" in that order is one line end. "a\n\r\n" therefore has two, with an empty line
  // between them, and the final one starts no third line.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\n\r\n", {"a", ""}},
  };
  for (const Case& c : cases) {
    Pieces lines;
    LineIterator it(c.text);
    while (it.ToNext()) lines.emplace_back(it.GetLine());
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(TokenIteratorTest, SkipsRunsOfSeparatorsAndKeepsQuotedParts) {
  struct Case {
    const char* text;
    Pieces tokens;
  };
  // The quotes stay in the token. In the title the escaped quote does not end the quoted part, so
  // the blank after it does not cut; quotes that are never closed run to the end of the text.
  const Case cases[] = {
      {"", {}},
      {"  \t ", {}},
      {" width=10\theight=20\n", {"width=10", "height=20"}},
      {R"(title="a b \" c" x=1)", {R"(title="a b \" c")", "x=1"}},
      {R"(open="never closed)", {R"(open="never closed)"}},
  };
  for (const Case& c : cases) {
    Pieces tokens;
    TokenIterator it(c.text);
    while (it.ToNext()) tokens.emplace_back(it.GetToken());
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
  Pieces tokens;
  // With a comma as the only separator, two in a row are one run and give no empty token, where
  // SliceIterator would give an empty slice.
  TokenIterator it("a,,b", ",");
  while (it.ToNext()) tokens.emplace_back(it.GetToken());
  EXPECT_EQ(tokens, (Pieces{"a", "b"}));
}

TEST(CleanStrTest, TrimsBlanksAndControlCharacters) {
  EXPECT_EQ(CleanStr("  a b \t\r\n"), "a b");
  EXPECT_EQ(CleanStr("\x01x\x7F"), "x");
  EXPECT_EQ(CleanStr(" \n "), "");
  // Bytes from 0x80 up are negative where char is signed, yet must not be taken for control
  // characters.
  EXPECT_EQ(CleanStr("\xC3\xA4"), "\xC3\xA4");
  EXPECT_TRUE(IsEmptyStr(nullptr));
  EXPECT_TRUE(IsEmptyStr(""));
  // A blank counts as content here, although CleanStr would trim it away.
  EXPECT_FALSE(IsEmptyStr(" "));
}

}  // namespace
