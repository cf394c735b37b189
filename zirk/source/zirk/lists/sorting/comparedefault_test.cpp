/*
 * Checks the default comparer's order and the row comparison that SortContext builds on it. A
 * table of value pairs covers the kinds and grouping modes, and week grouping is held against
 * Python's own calendar, so running these tests needs a Python interpreter. The last cases send
 * three rows through the comparer both as a group and as a plain value column. They reuse the
 * first fixture's SetUp, which loads the card model before taking the thread's transaction.
 */
#include "lists/sorting/comparedefault.h"

#include "generation/testing/cardmodel.h"
#include "juxlib/juxruntime.h"
#include "lists/sorting/sortcontext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

using CardModel::DateTime;
using CardModel::Object;
using CardModel::Text;
using JuxLib::CJuxValue;

CJuxValue Integer(std::int64_t value) { return JuxLib::CJuxInteger::FromInt64(value); }

// Values of different kinds compare as a difference of type codes, so results are reduced to their
// sign before they are checked.
int Sign(int value) { return (value > 0) - (value < 0); }

// 1 May 2024, 08:00:00 and `milliseconds`.
CJuxValue MorningWithMilliseconds(std::int32_t milliseconds) {
  JuxLib::PackedDateTime packed;
  JuxLib::PackKernelDateTime(packed, 2024, 5, 1, 8, 0, 0, milliseconds, 0);
  CJuxValue value;
  JuxLib::MakeDateTimeValue(value, packed);
  return value;
}

class CompareDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so no case works without the
    // model.
    ASSERT_TRUE(CardModel::LoadCardModel());
    transaction_ = JuxLib::CJuxRuntime::GetThreadTransaction();
  }
  int Compare(const CJuxValue& a, const CJuxValue& b, std::int32_t mode = GroupingMode::kExact) {
    // Goes through CompareGroups because that call carries a mode; with mode 1 it takes the same
    // path as CompareValues.
    return Sign(ICompareDefault::Get().CompareGroups(transaction_, a, b, mode));
  }
  JuxLib::CJuxTransaction transaction_;
};

TEST_F(CompareDefaultTest, OrdersValuesOfEveryKind) {
  const CJuxValue cards = CardModel::MakeCards({{"b"}, {"a"}});
  const CJuxValue card_b = JuxLib::CJuxValueArray::GetData(cards)[0];
  // Each row gives a pair, a mode and the expected sign. "a9" against "a10" expects -1 because 9
  // is less than 10 as a number, where plain byte order would give 1.
  const struct {
    const char* what;
    CJuxValue first;
    CJuxValue second;
    std::int32_t mode;
    int expected;
  } cases[] = {
      {"an object compares by its name", card_b, Text("card9001"), 1, -1},
      {"a text sorts before any integer", Text("9"), Integer(1), 1, -1},
      {"unset before everything", CJuxValue(), Text("a"), 1, -1},
      {"natural order of digit runs", Text("a9"), Text("a10"), 1, -1},
      {"texts ignore letter case", Text("Apple"), Text("apple"), 1, 0},
      {"integers", Integer(-5), Integer(3), 1, -1},
      {"booleans: false first", JuxLib::CJuxBoolean::FromBool(true),
       JuxLib::CJuxBoolean::FromBool(false), 1, 1},
      {"a list compares as its first element", JuxLib::CJuxValueArray::FromString(Text("b")),
       Text("a"), 1, 1},
      {"milliseconds do not count", MorningWithMilliseconds(999), MorningWithMilliseconds(0), 1, 0},
      {"seconds count", DateTime(2024, 5, 1, 8, 0, 1), DateTime(2024, 5, 1, 8, 0, 0), 1, 1},
      {"mode 100: one initial is one group", Text("apple"), Text("avocado"), 100, 0},
      {"mode 100: initials differ", Text("apple"), Text("banana"), 100, -1},
      {"mode 202: one month", DateTime(2024, 1, 31), DateTime(2024, 1, 1), 202, 0},
      {"mode 202: months differ", DateTime(2024, 1, 31), DateTime(2024, 2, 1), 202, -1},
      {"mode 201: one year", DateTime(2024, 1, 1), DateTime(2024, 12, 31), 201, 0},
      {"mode 203: days differ", DateTime(2024, 1, 1, 23), DateTime(2024, 1, 2, 0), 203, -1},
      {"mode 204: one hour", DateTime(2024, 1, 1, 7, 1), DateTime(2024, 1, 1, 7, 59), 204, 0},
      {"mode 206: one quarter", DateTime(2024, 4, 1), DateTime(2024, 6, 30), 206, 0},
      {"mode 206: quarters differ", DateTime(2024, 3, 31), DateTime(2024, 4, 1), 206, -1},
      {"numbers ignore the mode", Integer(12), Integer(19), 100, -1},
      {"an unknown mode is exact", DateTime(2024, 1, 31), DateTime(2024, 1, 1), 777, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compare(c.first, c.second, c.mode), c.expected) << c.what;
    // The swapped pair must give the opposite sign, and 0 must stay 0. A sort depends on this
    // symmetry, and a comparison that favoured its first argument would fail here.
    EXPECT_EQ(Compare(c.second, c.first, c.mode), -c.expected) << c.what;
  }
  // The table uses only the grouping interface, so this pair covers the other one.
  EXPECT_EQ(Sign(ICompareDefault::Get().CompareValues(transaction_, Text("a9"), Text("a10"))), -1);
}

TEST_F(CompareDefaultTest, TheSingletonIsNotCounted) {
  ICompareDefault& comparer = ICompareDefault::Get();
  EXPECT_EQ(&comparer, &ICompareDefault::Get());
  // Starts out non-null, so the null found afterwards proves that the refused query cleared it.
  void* other = &comparer;
  EXPECT_EQ(comparer.QueryInterface(ICompareValues::kIid, &other), E_UNEXPECTED);
  EXPECT_EQ(other, nullptr);
  // The object is reached through each of its two bases. Both must answer the constant 1, which
  // never tells a holder that the last reference is gone.
  ICompareValues* values = &comparer;
  ICompareGroups* groups = &comparer;
  EXPECT_EQ(values->AddRef(), 1u);
  EXPECT_EQ(groups->Release(), 1u);
}

TEST_F(CompareDefaultTest, NormalisingTwiceChangesNothing) {
  // A list around an object takes both steps in one call: the list gives way to its element, then
  // the object to its name. Hence STRING, not OBJECT, from the first call on.
  CJuxValue value =
      JuxLib::CJuxValueArray::FromObject(Object(JuxLib::Testing::Documents::kLetterObject));
  EXPECT_EQ(ToComparable(transaction_, value), JuxLib::CJuxType::STRING);
  const std::string name = CardModel::TextOf(value);
  EXPECT_EQ(ToComparable(transaction_, value), JuxLib::CJuxType::STRING);
  EXPECT_EQ(CardModel::TextOf(value), name);
  CJuxValue dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  JuxLib::CJuxDictionary::FromValue(dictionary).SetEntry("a", Text("x"));
  EXPECT_EQ(ToComparable(transaction_, dictionary), JuxLib::CJuxType::INTEGER);
  // One entry was set, so the dictionary has become the integer 1, its entry count.
  EXPECT_EQ(dictionary.ToInteger(), 1);
}

TEST_F(CompareDefaultTest, IntegerValuesCompareByTheirReadings) {
  EXPECT_EQ(CompareIntegerValues(Integer(2), Integer(10)), -1);
  // The list is read as its single element, so 7 meets 7.
  EXPECT_EQ(CompareIntegerValues(JuxLib::CJuxValueArray::FromInteger(Integer(7)), Integer(7)), 0);
  EXPECT_EQ(CompareIntegerValues(Integer(-1), Integer(-3)), 1);
}

// Dates from 25 December to 7 January around every new year of 1990 to
// 2040, with python's ISO calendar beside each: "y m d isoyear isoweek".
std::string IsoCalendarTable() {
  // The span holds 14 days for each of 51 new years, 714 rows in all. The shell command wraps the
  // script in single quotes, so the script itself must not contain one.
  const char* script =
      "import datetime\n"
      "for y in range(1990, 2041):\n"
      "  d = datetime.date(y - 1, 12, 25)\n"
      "  while d <= datetime.date(y, 1, 7):\n"
      "    c = d.isocalendar()\n"
      "    print(d.year, d.month, d.day, c[0], c[1])\n"
      "    d += datetime.timedelta(days=1)\n";
  const std::string command = std::string(OVT_PYTHON) + " -c '" + script + "'";
  // The pointer closes the pipe on return. If the pipe cannot be opened, the loop is skipped and
  // the table comes back empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string table;
  char buffer[4096];
  while (pipe != nullptr) {
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get());
    if (read == 0) break;
    table.append(buffer, read);
  }
  return table;
}

TEST_F(CompareDefaultTest, WeekGroupsAgreeWithPythonsIsoCalendar) {
  struct Row {
    int year, month, day, iso_year, week;
  };
  std::vector<Row> rows;
  std::istringstream table(IsoCalendarTable());
  // Reading stops at the first row that lacks one of its five numbers.
  for (Row r{}; table >> r.year >> r.month >> r.day >> r.iso_year >> r.week;) rows.push_back(r);
  // With no rows the loops below would pass without comparing anything; a missing interpreter or a
  // cut-off table has to fail here instead.
  ASSERT_GT(rows.size(), 600u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Each date meets the one before it, usually in the same week, and the one seven rows back, or
    // the first row while there are fewer. 29 against 30 December 2024 expects -1: week 52 of 2024
    // against week 1 of 2025.
    for (const std::size_t j : {i - 1, i < 7 ? 0 : i - 7}) {
      const Row& a = rows[j];
      const Row& b = rows[i];
      const int expected =
          a.iso_year != b.iso_year ? Sign(a.iso_year - b.iso_year) : Sign(a.week - b.week);
      // One side is at noon and the other at midnight, so an hour leaking into the week grouping
      // would break the expected ties.
      EXPECT_EQ(Compare(DateTime(a.year, a.month, a.day, 12), DateTime(b.year, b.month, b.day),
                        GroupingMode::kWeek),
                expected)
          << a.year << "-" << a.month << "-" << a.day << " against " << b.year << "-" << b.month
          << "-" << b.day;
    }
  }
}

// Three rows of two columns: a grouping column (month) and a value column.
class SortContextTest : public CompareDefaultTest {
 protected:
  void SetUp() override {
    // The base must run first, as the context is built from the transaction it fetches.
    CompareDefaultTest::SetUp();
    context_ = std::make_unique<SortContext>(transaction_);
    SortContext& c = *context_;
    c.column_count = 2;
    // Column 0 lies below the group count and takes its mode and group comparer; column 1 lies
    // past it and takes the value comparer instead.
    c.group_count = 1;
    c.group_modes[0] = GroupingMode::kMonth;
    c.group_comparers[0] = ComPtr<ICompareGroups>(&ICompareDefault::Get());
    c.comparers[1] = ComPtr<ICompareValues>(&ICompareDefault::Get());
    c.ascending = {1, 1};
    // The outer index is the column and the inner one the row, so row 0 is 31 January with "x" and
    // row 2 is 1 February with "a".
    c.column_values = {{DateTime(2024, 1, 31), DateTime(2024, 1, 1), DateTime(2024, 2, 1)},
                       {Text("x"), Text("x"), Text("a")}};
    c.row_count = 3;
  }
  std::unique_ptr<SortContext> context_;
};

TEST_F(SortContextTest, GroupsOrderByTheirExactValuesLast) {
  // One month, equal second column: the exact dates decide.
  EXPECT_GT(context_->CompareRows(0, 1), 0);
  // Months differ: the group decides before the second column.
  EXPECT_LT(context_->CompareRows(0, 2), 0);
  // Descending turns round both the group pass and the exact pass: January now follows February,
  // and 31 January precedes 1 January.
  context_->ascending[0] = 0;
  EXPECT_GT(context_->CompareRows(0, 2), 0);
  EXPECT_LT(context_->CompareRows(0, 1), 0);
  // A row compared with itself ties in all passes.
  EXPECT_EQ(CompareSortRows(1, 1, context_.get()), 0);
}

TEST_F(SortContextTest, AStopByteEndsTheComparison) {
  // ReadCriteria sets this byte for a criterion that filters but has no sort direction.
  context_->stop[1] = 1;
  // The group still orders rows of different months...
  EXPECT_LT(context_->CompareRows(0, 2), 0);
  // ...but rows of one month are equal: neither the second column nor the
  // exact pass is consulted.
  EXPECT_EQ(context_->CompareRows(0, 1), 0);
  // With the stop on the first column, even January and February tie, and the "x" and "a" of the
  // second column are not reached.
  context_->stop[0] = 1;
  EXPECT_EQ(context_->CompareRows(0, 2), 0);
}

}  // namespace
