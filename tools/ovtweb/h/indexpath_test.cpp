// Index paths written with each separator and read back from field names.
#include "h/indexpath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(IndexPathTest, FormatsTheEntriesFromTheStartWithTheSeparator) {
  struct Case {
    std::vector<std::uint32_t> entries;
    std::uint32_t start;
    char separator;
    const char* text;
  };
  const Case cases[] = {
      {{}, 0, '_', ""},
      {{3, 0, 12}, 0, ',', "3,0,12"},
      {{3, 0, 12}, 1, ',', "0,12"},
      {{3, 0, 12}, 0, 0, "3012"},
      {{4294967295u}, 0, '_', "4294967295"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatIndexPath(c.entries.data(), static_cast<std::uint32_t>(c.entries.size()),
                              c.start, c.separator)
                  .View(),
              c.text);
  }
}

TEST(IndexPathTest, ParsesPiecesNumbersAndNonNumbersAsZero) {
  struct Case {
    const char* text;
    std::vector<std::uint32_t> entries;
  };
  const Case cases[] = {
      {nullptr, {}},
      {"tree_3_1", {0, 3, 1}},
      {"7", {7}},
      {"1__x2_-4", {1, 0, 0, 0}},
      {"99999999999_5", {0, 5}},
  };
  for (const Case& c : cases) {
    IndexPath path;
    path.count = 9;
    ParseIndexPath(&path, c.text);
    EXPECT_EQ(std::vector<std::uint32_t>(path.entries.begin(), path.entries.begin() + path.count),
              c.entries)
        << (c.text ? c.text : "null");
  }
}

TEST(IndexPathTest, PiecesBeyondTheLastEntryAreIgnored) {
  std::string text = "1";
  for (int i = 0; i < 1100; ++i) text += "_2";
  IndexPath path;
  ParseIndexPath(&path, text.c_str());
  EXPECT_EQ(path.count, IndexPath::kMaxEntries);
  EXPECT_EQ(path.entries[0], 1u);
  EXPECT_EQ(path.entries[IndexPath::kMaxEntries - 1], 2u);
}

}  // namespace
