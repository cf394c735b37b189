// The order SortListRows gives the rows of a prepared sort.
#include "lists/sorting/listsort.h"

#include "generation/testing/cardmodel.h"
#include "juxlib/juxruntime.h"
#include "lists/sorting/sortcontext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using CardModel::Text;

class ListSortTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test sorts without its model.
  void SetUp() override { ASSERT_TRUE(CardModel::LoadCardModel()); }

  // One text column over `texts`, upwards unless `ascending` is false, its
  // keys as PrepareListSort leaves them.
  SortContext& Prepare(const std::vector<const char*>& texts, bool ascending = true) {
    // A new context for each sort, because SortListRows takes over the value keys and can order a
    // context only once.
    context_ = std::make_unique<SortContext>(JuxLib::CJuxRuntime::GetThreadTransaction());
    context_->sort_count = 1;
    context_->ascending[0] = ascending ? 1 : 0;
    context_->row_count = static_cast<std::uint32_t>(texts.size());
    // Only the value keys are filled; the column's key kind stays at its zero value, kValue, so no
    // text keys are needed.
    context_->value_keys.assign(1, {});
    for (const char* text : texts) context_->value_keys[0].push_back(Text(text));
    // The reference lasts until the next Prepare, which destroys this context.
    return *context_;
  }

  std::unique_ptr<SortContext> context_;
};

TEST_F(ListSortTest, TheKeptRowsAloneAreOrderedInNaturalTextOrder) {
  const std::vector<const char*> texts = {"b10", "a", "b9", "a2", "c"};
  const struct {
    const char* what;
    std::vector<std::int64_t> kept;
    // Positions in `texts`, not in `kept`. Digits compare as numbers, so b9 (2) comes before b10
    // (0), and the kept rows {4, 0, 2} give {2, 0, 4}.
    std::vector<std::uint32_t> order;
  } cases[] = {
      {"every row", {}, {1, 3, 2, 0, 4}},
      {"the kept rows", {4, 0, 2}, {2, 0, 4}},
      {"a kept row twice", {2, 3, 2}, {3, 2, 2}},
  };
  for (const auto& c : cases) {
    SortContext& context = Prepare(texts);
    JuxLib::CJuxValueArray kept;
    for (const std::int64_t row : c.kept) {
      ASSERT_EQ(kept.Append(JuxLib::CJuxInteger::FromInt64(row)), S_OK);
    }
    ASSERT_EQ(SortListRows(context, kept), S_OK) << c.what;
    EXPECT_EQ(context.order, c.order) << c.what;
  }
}

TEST_F(ListSortTest, LongTextsOrderByEveryByteAPrefixFirst) {
  SortContext& context = Prepare(
      {"report-alpha-b", "report-alpha-a", "report-alphaz", "report-alpha", "report-alpha-ba"});
  ASSERT_EQ(SortListRows(context, JuxLib::CJuxValueArray()), S_OK);
  // The bare prefix (3) leads; "-" is a lower byte than "z", so the three texts with a hyphen come
  // before "report-alphaz" (2).
  EXPECT_EQ(context.order, (std::vector<std::uint32_t>{3, 1, 0, 4, 2}));

  // The first byte decides, not a later one of the same eight.
  SortContext& mixed = Prepare({"zazazazazazazaza", "azazazazazazazaz"});
  ASSERT_EQ(SortListRows(mixed, JuxLib::CJuxValueArray()), S_OK);
  EXPECT_EQ(mixed.order, (std::vector<std::uint32_t>{1, 0}));
}

TEST_F(ListSortTest, RowsWithALongSharedStartOrderByTheBytesAfterIt) {
  // Numbers of 256 digits and more write their length with zero bytes.
  const std::string digits_300 = "n" + std::string(300, '1');
  const std::string digits_256 = "n" + std::string(256, '1');
  const struct {
    const char* what;
    // Pointers into the digit strings above, which must outlive this table.
    std::vector<const char*> texts;
    bool ascending;
    // Rows with equal texts keep their given order, as 0 before 3 in the third case. Downwards the
    // bare prefix comes last, and among the long numbers 256 digits sort below 300.
    std::vector<std::uint32_t> order;
  } cases[] = {
      {"they differ soon after the shared start",
       {"shared start b", "shared start a", "shared start", "Shared start ab"},
       true,
       {2, 1, 3, 0}},
      {"downwards", {"shared start b", "shared start a", "shared start"}, false, {0, 1, 2}},
      {"two differ only eight bytes past it",
       {"shared abcdefghij-b", "shared abcdefghij-a", "shared z", "shared abcdefghij-b"},
       true,
       {1, 0, 3, 2}},
      {"long numbers", {digits_300.c_str(), digits_256.c_str(), "n9"}, true, {2, 1, 0}},
  };
  for (const auto& c : cases) {
    SortContext& context = Prepare(c.texts, c.ascending);
    ASSERT_EQ(SortListRows(context, JuxLib::CJuxValueArray()), S_OK) << c.what;
    EXPECT_EQ(context.order, c.order) << c.what;
  }
}

}  // namespace
