// Paging of a list: the page a stored first row gives and the texts around
// the page input, with kernel resources whose specifiers do not fit.
#include "lists/pageposition.h"

#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of the position table. `expected` is compared only where `paged` is true, so the unpaged
// cases leave it at its defaults.
struct PositionCase {
  const char* what;
  std::int64_t rows;
  std::int64_t per_page;
  std::int64_t first_row;
  bool paged;
  PagePosition expected;
};

// The cases sit on the edges of FindPagePosition: exactly one full page, an exact multiple of the
// page size, page sizes of 0 and -1, and a page count that reaches the 64-bit limit. With 200
// rows, first row 199 gives 199 / 100 + 1 = page 2 of 2, and the row stays 199 instead of moving
// to the page's start at 100.
TEST(PagePositionTest, TheStoredFirstRowGivesThePage) {
  const PositionCase cases[] = {
      {"100 of 100 fit one page", 100, 100, 0, false, {}},
      {"250 from 100: page 2 of 3", 250, 100, 100, true, {100, 2, 3}},
      {"beyond the last page shows the first", 250, 100, 500, true, {0, 1, 3}},
      {"no remainder, no extra page", 200, 100, 199, true, {199, 2, 2}},
      {"a page of 0 rows is no paging", 250, 0, 0, false, {}},
      {"a page of -1 rows is no paging", 250, -1, 100, false, {}},
      {"the smallest page",
       std::numeric_limits<std::int64_t>::max(),
       1,
       0,
       true,
       {0, 1, std::numeric_limits<std::int64_t>::max()}},
  };
  for (const PositionCase& c : cases) {
    const std::optional<PagePosition> position = FindPagePosition(c.rows, c.per_page, c.first_row);
    // ASSERT ends the test when the paging decision is wrong, so the fields below are read only
    // where a position was both expected and found.
    ASSERT_EQ(position.has_value(), c.paged) << c.what;
    if (!position) continue;
    EXPECT_EQ(position->first_row, c.expected.first_row) << c.what;
    EXPECT_EQ(position->page, c.expected.page) << c.what;
    EXPECT_EQ(position->page_count, c.expected.page_count) << c.what;
  }
}

// -5 is raised to 0 while 300 passes unchanged. The text "300" gives 0 because a string is not
// converted to a number here.
TEST(PagePositionTest, TheStoredFirstRowIsANonNegativeNumber) {
  EXPECT_EQ(ReadFirstRow(JuxLib::CJuxInteger::FromInt64(-5)), 0);
  EXPECT_EQ(ReadFirstRow(JuxLib::CJuxInteger::FromInt64(300)), 300);
  EXPECT_EQ(ReadFirstRow(JuxLib::CJuxBoolean::FromBool(1)), 1);
  EXPECT_EQ(ReadFirstRow(JuxLib::CJuxString::FromCStr("300")), 0);
  EXPECT_EQ(ReadFirstRow(JuxLib::CJuxValue()), 0);
}

// Only the ampersands go and the blanks beside them stay, which leaves two blanks in "Page  co". A
// doubled ampersand is not kept as a single one.
TEST(PagePositionTest, AResourceShowsItsStringWithoutAmpersands) {
  const JuxLib::CJuxValue one = JuxLib::CJuxString::FromCStr("&Page && co");
  EXPECT_EQ(ToTextWithoutAmpersands(one), "Page  co");
  EXPECT_EQ(ToTextWithoutAmpersands(JuxLib::CJuxValueArray::FromString(one)), "Page  co");
  EXPECT_EQ(ToTextWithoutAmpersands(JuxLib::CJuxInteger::FromInt64(5)), "");
  EXPECT_EQ(ToTextWithoutAmpersands(JuxLib::CJuxValue()), "");
}

struct TextsCase {
  const char* what;
  const char* before;
  const char* after;
  bool page_of_count;
  PageTexts expected;
};

// The cases share page 2 of 3. In the misfit case the single argument is a number, so the leading
// %s cannot take it, and the %d specifiers after it do not get it either: the whole format comes
// out as written.
TEST(PagePositionTest, ResourcesAreFormatsWhoseMisfitsAreWrittenAsText) {
  const PagePosition page_two_of_three{100, 2, 3};
  const TextsCase cases[] = {
      {"page of count: ampersands go, no text after", "&Page ", "of %d", true, {"Page 2/3", ""}},
      {"the count after the input, ampersands kept",
       "&Page",
       "of %d && more",
       false,
       {"Page", "of 3 && more"}},
      {"a text and a store specifier, arguments missing",
       "",
       "%s %n %d %d",
       false,
       {"", "%s %n %d %d"}},
      {"no resources", "", "", false, {"", ""}},
  };
  for (const TextsCase& c : cases) {
    const PageTexts texts = FormatPageTexts(c.before, c.after, c.page_of_count, page_two_of_three);
    EXPECT_EQ(texts.before_input, c.expected.before_input) << c.what;
    EXPECT_EQ(texts.after_input, c.expected.after_input) << c.what;
  }
  // Here the argument is a text, so %s takes the 12 and only the specifiers after it, left without
  // arguments, stay as written.
  EXPECT_EQ(FormatRemainingRows("%s more rows", 12), "12 more rows");
  EXPECT_EQ(FormatRemainingRows("%s %n %d %d", 12), "12 %n %d %d");
}

}  // namespace
