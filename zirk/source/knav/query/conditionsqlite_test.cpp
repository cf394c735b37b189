// The built conditions find in the kernel stand-in exactly the rows SQLite
// finds for the same condition: 2,000 generated objects of one class and
// the same rows in an in-memory table. The test translates a condition to
// SQL token by token ("$" the column, "*" and "?" as "%" and "_"); "<>",
// NOT LIKE, NOT IN and NOT hold for an unset value as the stand-in defines
// them. Sound and full-text comparisons are left out: SQLite has none.
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "query/datetimeliteral.h"
#include "query/numberconditionbuilder.h"
#include "query/objectconditionbuilder.h"
#include "query/querylexer.h"
#include "query/textconditionbuilder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// The numbers within component 630 must stay apart: attributes, types and the user take 1 to 11,
// the component object 12, targets 50 to 52 and rows 100 to 2099.
constexpr ObjectId kTitle = MakeId(630, 1);
constexpr ObjectId kCount = MakeId(630, 2);
constexpr ObjectId kWeight = MakeId(630, 3);
constexpr ObjectId kWhen = MakeId(630, 4);
constexpr ObjectId kState = MakeId(630, 5);
constexpr ObjectId kFlag = MakeId(630, 6);
constexpr ObjectId kRef = MakeId(630, 7);
constexpr ObjectId kStates = MakeId(630, 8);
constexpr ObjectId kRow = MakeId(630, 9);
constexpr ObjectId kTarget = MakeId(630, 10);
constexpr ObjectId kUser = MakeId(630, 11);
// With RowId adding 100, the last row is number 2099. More rows would still not meet the other
// ids, which lie below 100.
constexpr int kRows = 2000;
ObjectId RowId(int i) { return MakeId(630, 100 + i); }
ObjectId TargetId(int i) { return MakeId(630, 50 + i); }

// Tests pass an index into this array to ExpectSameRows. The names serve both as attributes in the
// model and as columns in the table, so the three places must agree.
const char* const kColumns[] = {"dtitle", "dcount", "dweight", "dwhen", "dstate", "dflag", "dref"};

// SQL writes a single quote inside a literal as two: a'b becomes 'a''b'. A backslash has no
// special meaning in an SQLite literal and stays as it is.
std::string SqlQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The condition over column `column` in SQL.
std::string ToSql(const std::string& condition, const std::string& column) {
  QueryLexer lexer{WytGuiBase::AnsiStr(condition)};
  std::string sql;
  // True only while the token just before was LIKE, so wildcards are translated in a pattern and
  // nowhere else: $ LIKE "a*" gives dtitle LIKE 'a%', while in $ = "a*" the star stays a plain
  // character.
  bool like = false;
  for (QuerySymbol token = lexer.NextToken(); token != QS_EOF; token = lexer.NextToken()) {
    std::string part;
    switch (token) {
      case QS_STRING: {
        std::string text = lexer.GetString();
        if (like) {
          for (char& c : text) c = c == '*' ? '%' : c == '?' ? '_' : c;
        }
        part = SqlQuote(text);
        break;
      }
      case QS_DATETIME: {
        const WytGuiBase::DateTime& d = lexer.GetDateTime();
        // The same zero-padded form in which SetUpTestSuite stores dwhen. SQLite compares the
        // column as text, and with year first and fixed widths the text order is the time order.
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                      d.hour, d.minute, d.second);
        part = SqlQuote(text);
        break;
      }
      case QS_ADDRESS:
        part = SqlQuote(lexer.GetAddress());
        break;
      case QS_DOLLAR:
        part = column;
        break;
      case QS_IDENTIFIER:
        // The kernel's list keyword: a single-valued column includes what
        // it is in.
        part = WytGuiBase::AnsiStr::Compare(lexer.GetIdentifier(), "INCLUDES", true) == 0
                   ? "IN"
                   : lexer.GetIdentifier();
        break;
      case QS_INTEGER:
        part = std::to_string(lexer.GetInteger());
        break;
      case QS_FLOAT: {
        char number[40];
        // Seventeen significant digits are enough to give the same double back, so SQLite compares
        // with the very value that was lexed.
        std::snprintf(number, sizeof number, "%.17g", lexer.GetFloat());
        part = number;
        break;
      }
      default:
        // Operators, brackets, commas and keywords go over in their own spelling, which SQL
        // shares.
        part = std::string(QuerySymbolSpelling(token));
        break;
    }
    // Set after the token is handled, so that it describes the previous token on the next pass.
    like = token == QS_LIKE;
    sql += part + " ";
  }
  // In SQL a comparison with NULL is neither true nor false, and WHERE drops the row. For the
  // negated forms the unset rows are added by hand: $ <> 3 becomes (dcount <> 3 ) OR dcount IS
  // NULL.
  const bool negated = condition.find(" <> ") != std::string::npos ||
                       condition.find(" NOT LIKE ") != std::string::npos ||
                       condition.find(" NOT IN ") != std::string::npos ||
                       condition.find(" NOT INCLUDES ") != std::string::npos ||
                       condition.starts_with("NOT ");
  return negated ? "(" + sql + ") OR " + column + " IS NULL" : sql;
}

// The tests share one store and one database, filled once before the first test and only read
// afterwards, so they can run in any order. ExpectSameRows joins the two sides: it runs a
// condition as a kernel query and as SQL and compares the sets of row addresses.
class ConditionSqliteTest : public ::testing::Test {
 protected:
  // The order matters: empty store, meta model, then the test's own types, objects and user, and
  // the login last. The table is filled in the same loop as the model so that both hold the same
  // values.
  static void SetUpTestSuite() {
    JuxLib::Store::Get().Reset();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // The column order is the order in which the values of a row are collected below, as the
    // INSERT names no columns.
    Exec(
        "CREATE TABLE t (id TEXT, dtitle TEXT, dcount INTEGER, dweight REAL, dwhen TEXT, "
        "dstate INTEGER, dflag INTEGER, dref TEXT)");
    JuxLib::ModelBuilder b;
    b.Component(MakeId(630, 12), "DIFFTEST", 1, 630);
    b.Attribute(kTitle, "dtitle", Meta::kStringAttribute);
    b.Attribute(kCount, "dcount", Meta::kIntegerAttribute);
    b.Attribute(kWeight, "dweight", Meta::kFloatAttribute);
    b.Attribute(kWhen, "dwhen", Meta::kDateTimeAttribute);
    // The values 1 to 3 are the ones drawn for the state of a row.
    b.EnumerationType(kStates, "DStates", {{1, "ONE", {}}, {2, "TWO", {}}, {3, "THREE", {}}});
    b.Attribute(kState, "dstate", Meta::kEnumAttribute, kStates);
    b.Attribute(kFlag, "dflag", Meta::kBooleanAttribute);
    b.Attribute(kRef, "dref", Meta::kObjectAttribute);
    b.Class(kRow, "DRow", {Meta::kObject}, {kTitle, kCount, kWeight, kWhen, kState, kFlag, kRef});
    b.Class(kTarget, "DTarget", {Meta::kObject});
    for (int i = 0; i < 3; ++i) b.Object(TargetId(i), kTarget, "target" + std::to_string(i));
    b.User(kUser, "diffuser", {});
    // A fixed seed gives the same rows on each run with the same standard library. An added,
    // removed or moved draw changes the rows that follow.
    std::mt19937 random(630);
    const auto pick = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Holds the wildcards of both languages, both quotes, a backslash, a space and one capital.
    // SQLite's LIKE ignores case for ASCII letters by default while its = does not, so the kernel
    // side must make the same difference.
    const std::string alphabet = "ab%_*?'\"\\ A";
    for (int i = 0; i < kRows; ++i) {
      const ObjectId id = RowId(i);
      b.Object(id, kRow, "row" + std::to_string(i));
      std::vector<std::string> sql = {SqlQuote(JuxLib::Address::FromID(id).ToString())};
      // One value in seven is left out on both sides: the model gets no Set call and the table
      // gets NULL. Each call adds one text to `sql`, so the calls must follow the column order of
      // the table.
      const auto set = [&](ObjectId attribute, const CJuxValue& value, const std::string& text) {
        const bool unset = pick(0, 6) == 0;
        if (!unset) b.Set(id, attribute, value);
        sql.push_back(unset ? "NULL" : text);
      };
      std::string title(pick(1, 5), ' ');
      for (char& c : title) c = alphabet[pick(0, alphabet.size() - 1)];
      set(kTitle, JuxLib::CJuxString::FromCStr(title.c_str()), SqlQuote(title));
      const int count = pick(-20, 20);
      set(kCount, JuxLib::CJuxInteger::FromInt64(count), std::to_string(count));
      // Quarters are exact both in a double and in the six decimals of std::to_string: -39 / 4.0
      // is written as -9.750000. Equality therefore means the same on both sides.
      const double weight = pick(-40, 40) / 4.0;
      set(kWeight, JuxLib::CJuxFloat::FromDouble(weight), std::to_string(weight));
      // Days stop at 28, so each date exists in January and February alike. The seconds are always
      // 0.
      const WytGuiBase::DateTime when{2024, pick(1, 2), pick(1, 28), pick(0, 23), pick(0, 59), 0};
      char when_text[32];
      std::snprintf(when_text, sizeof when_text, "%04d-%02d-%02d %02d:%02d:%02d", when.year,
                    when.month, when.day, when.hour, when.minute, when.second);
      set(kWhen, JuxLib::CJuxDateTime::FromDateTime(when), SqlQuote(when_text));
      const int state = pick(1, 3);
      set(kState, JuxLib::CJuxEnum::FromInt64(state), std::to_string(state));
      const int flag = pick(0, 1);
      set(kFlag, JuxLib::CJuxBoolean::FromBool(flag), std::to_string(flag));
      // The model takes the reference as a list of one object, while the table takes the address
      // of that object as text, the form ToSql writes for an address.
      const int target = pick(0, 2);
      set(kRef, JuxLib::ModelBuilder::ObjectList({TargetId(target)}),
          SqlQuote(JuxLib::Address::FromID(TargetId(target)).ToString()));
      std::string row = "INSERT INTO t VALUES (";
      for (std::size_t k = 0; k < sql.size(); ++k) row += (k > 0 ? "," : "") + sql[k];
      Exec(row + ")");
    }
    // Objects given to the builder must be committed before the login, which uses the user created
    // above.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kUser)), S_OK);
  }
  static void TearDownTestSuite() {
    // Closing the in-memory database also discards its table.
    sqlite3_close(db_);
    JuxLib::Store::Get().Reset();
  }

  // ASSERT leaves only this function; a caller carries on after a failed statement, with the
  // failure recorded.
  static void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error != nullptr ? error : "");
  }

  // Returns the row addresses as a set, so the order in which SQLite finds them doesn't matter.
  static std::set<std::string> SqliteRows(const std::string& where) {
    std::set<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT id FROM t WHERE " + where;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    // After a failed prepare the statement stays null: the loop is skipped, finalizing null does
    // nothing, and an empty set is returned beside the recorded failure.
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      rows.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return rows;
  }

  static std::set<std::string> KernelRows(const std::string& condition, const std::string& column) {
    std::string where = condition;
    // Replaces each "$", including one within a literal, so the typed texts of these tests contain
    // none. The search goes on from the place just filled and ends because no column name contains
    // "$".
    for (std::size_t at = where.find('$'); at != std::string::npos; at = where.find('$', at)) {
      where.replace(at, 1, column);
    }
    const std::string query =
        "SELECT * FROM " + JuxLib::Address::FromID(kRow).ToString() + " WHERE " + where;
    const CJuxValue found = JuxLib::CJuxRuntime::SearchObjects(JuxLib::CJuxTransaction(), query);
    EXPECT_EQ(found.GetResult(), S_OK) << query;
    std::set<std::string> rows;
    const JuxLib::CJuxValueArray list = JuxLib::CJuxValueArray::FromValue(found);
    for (std::uint32_t i = 0; i < found.GetValueCount(); ++i) {
      // A result that is not an array is itself the found object, so both forms go through the
      // same loop.
      const CJuxValue& object = found.IsArray() ? list[i] : found;
      rows.insert(JuxLib::CJuxString::ConvertToString(
          JuxLib::CJuxObject::FromValue(object.Scalar()).GetAddress()));
    }
    return rows;
  }

  // Conditions for which the builder wrote nothing are skipped and not counted. The rest are
  // compared in both directions, so rows missing from either side are reported with their number
  // and one example.
  static void ExpectSameRows(const std::string& condition, int column) {
    if (condition.empty()) return;
    const std::set<std::string> kernel = KernelRows(condition, kColumns[column]);
    const std::set<std::string> sqlite = SqliteRows(ToSql(condition, kColumns[column]));
    std::vector<std::string> only_kernel;
    std::vector<std::string> only_sqlite;
    // std::set_difference needs sorted input, which the two std::set objects supply.
    std::set_difference(kernel.begin(), kernel.end(), sqlite.begin(), sqlite.end(),
                        std::back_inserter(only_kernel));
    std::set_difference(sqlite.begin(), sqlite.end(), kernel.begin(), kernel.end(),
                        std::back_inserter(only_sqlite));
    EXPECT_TRUE(only_kernel.empty() && only_sqlite.empty())
        << condition << " | " << ToSql(condition, kColumns[column]) << ": " << only_kernel.size()
        << " only in the kernel (first " << (only_kernel.empty() ? "" : only_kernel[0]) << "), "
        << only_sqlite.size() << " only in SQLite (first "
        << (only_sqlite.empty() ? "" : only_sqlite[0]) << ")";
    // Counts a condition when the kernel found at least one row for it, whether or not SQLite
    // agrees.
    found_ += kernel.empty() ? 0 : 1;
    ++conditions_;
  }

  // Most conditions must find rows, or the rows would test nothing.
  void TearDown() override { EXPECT_GT(found_ * 3, conditions_ * 2); }

  static sqlite3* db_;
  // Both counters run on through the whole suite, and TearDown checks the totals so far after each
  // test. More than two thirds must have found rows: 7 of 10 passes (21 > 20), 6 of 10 fails (18 <
  // 20). A test that adds many conditions without rows can thus make a later one fail.
  static inline int found_ = 0;
  static inline int conditions_ = 0;
};

sqlite3* ConditionSqliteTest::db_ = nullptr;

CJuxValue Str(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

TEST_F(ConditionSqliteTest, StringsWithTypedWildcardsQuotesAndBackslashes) {
  // "Any value" and "no value" run with the same typed texts as the others, although they ask only
  // whether a value is set.
  for (const QueryOperator op : {kQueryEqual, kQueryNotEqual, kQueryAnyValue, kQueryNoValue,
                                 kQueryStartsWith, kQueryEndsWith, kQueryContains,
                                 kQueryNotBeginsWith, kQueryNotEndsWith, kQueryNotContains}) {
    // The texts put wildcards of both languages at the start, middle and end, and add lone quotes,
    // a final backslash, a capital and a leading space. They are made of characters the rows'
    // titles are drawn from, so many of them find rows.
    for (const char* typed : {"a", "ab", "a*", "*b", "*a*", "%a%", "a_", "a?b", "a*b", "'", "\"",
                              "\\", "b\\", "A", " a", "a%b", "_"}) {
      QueryTextCondition cond{QueryValueKind::kString, op, Str(typed), CJuxValue()};
      WytGuiBase::AnsiStr built;
      ASSERT_EQ(BuildTextCondition(cond, built, "$"), S_OK);
      ExpectSameRows(std::string(built.View()), 0);
    }
  }
}

TEST_F(ConditionSqliteTest, NumbersDateTimesEnumerationsAndBooleans) {
  const CJuxValue none;
  // Builds the text for one operator and two bounds. The build is checked with EXPECT because the
  // lambda returns a value, which rules out ASSERT.
  const auto number = [](std::int32_t kind, QueryOperator op, const CJuxValue& v1,
                         const CJuxValue& v2) {
    QueryCondition cond;
    cond.kind = kind;
    cond.op = op;
    cond.value1 = v1;
    cond.value2 = v2;
    WytGuiBase::AnsiStr built;
    EXPECT_EQ(BuildNumberCondition(cond, built), S_OK);
    return std::string(built.View());
  };
  const auto date = [](int month, int day, int hour) {
    return JuxLib::CJuxDateTime::FromDateTime({2024, month, day, hour, 0, 0});
  };
  // Counts through the operators by number, so it relies on those from "equal" to "between"
  // following each other.
  for (QueryOperator op = kQueryEqual; op <= kQueryBetween; ++op) {
    // Covers two set bounds, an unset first bound, and a set zero beside an unset second bound.
    // The values lie within the rows' range of -20 to 20.
    for (const auto& [v1, v2] : std::vector<std::pair<CJuxValue, CJuxValue>>{
             {JuxLib::CJuxInteger::FromInt64(3), JuxLib::CJuxInteger::FromInt64(9)},
             {none, JuxLib::CJuxInteger::FromInt64(-4)},
             {JuxLib::CJuxInteger::FromInt64(0), none}}) {
      ExpectSameRows(number(QS_INTEGER, op, v1, v2), 1);
    }
    // Both bounds are quarters between -10 and 10, the values the rows can have, so equality can
    // find rows as well.
    ExpectSameRows(number(QS_FLOAT, op, JuxLib::CJuxFloat::FromDouble(-2.5),
                          JuxLib::CJuxFloat::FromDouble(4.25)),
                   2);
    // Both dates fall within the two months drawn for the rows. Equality needs the exact minute
    // and may well find nothing, which the two-thirds limit leaves room for.
    ExpectSameRows(number(QS_DATETIME, op, date(1, 10, 0), date(2, 3, 12)), 3);
    // An enumeration goes through the text builder with the integer kind, and its values are
    // compared with the integers stored in dstate.
    QueryTextCondition state{QueryValueKind::kInteger, op, JuxLib::CJuxEnum::FromInt64(2),
                             JuxLib::CJuxEnum::FromInt64(3)};
    WytGuiBase::AnsiStr built;
    ASSERT_EQ(BuildTextCondition(state, built, "$"), S_OK);
    ExpectSameRows(std::string(built.View()), 4);
  }
  // The whole days the date-time field writes for a date without time.
  for (const char* form : {"($ >= %1 AND $ <= %2)", "($ < %1 OR $ > %2)"}) {
    WytGuiBase::AnsiStr first;
    WytGuiBase::AnsiStr last;
    ASSERT_EQ(FormatDateTimeLiteral({2024, 1, 10, 0, 0, 0}, first), S_OK);
    // The day ends at its last second and both ends belong to it: a row at 23:59 on 10 January is
    // found by the first form and not by the second.
    ASSERT_EQ(FormatDateTimeLiteral({2024, 1, 10, 23, 59, 59}, last), S_OK);
    std::string condition = form;
    condition.replace(condition.find("%1"), 2, first.View());
    condition.replace(condition.find("%2"), 2, last.View());
    // Neither form contains "<>" or a NOT, so ToSql adds no unset rows; a row without a date must
    // be missing from both results.
    ExpectSameRows(condition, 3);
  }
  // The false case matters for equality: rows with the flag set to 0 must be found, and rows
  // without a flag must not.
  for (const QueryOperator op : {kQueryEqual, kQueryAnyValue, kQueryNoValue}) {
    for (const bool value : {true, false}) {
      QueryTextCondition flag{QueryValueKind::kBoolean, op, JuxLib::CJuxBoolean::FromBool(value),
                              CJuxValue()};
      WytGuiBase::AnsiStr built;
      ASSERT_EQ(BuildTextCondition(flag, built, "$"), S_OK);
      ExpectSameRows(std::string(built.View()), 5);
    }
  }
}

TEST_F(ConditionSqliteTest, ObjectsAndObjectLists) {
  // Fetches the object from the store by id, which works because the suite's setup has committed
  // the targets.
  const auto target = [](int i) { return JuxLib::Store::Get().MakeObject(TargetId(i)); };
  for (QueryOperator op = kQueryEqual; op <= kQueryNoValue; ++op) {
    for (const char* keyword : {"", "IN", "INCLUDES"}) {
      QueryObjectCondition cond;
      cond.op = op;
      // The single object stays set when a list follows. The list holds targets 0 and 2, so target
      // 1 tells a list from its negation.
      cond.object = target(1);
      cond.list_keyword = WytGuiBase::AnsiStr(keyword);
      if (keyword[0] != '\0') {
        ASSERT_EQ(cond.objects.Append(target(0)), S_OK);
        ASSERT_EQ(cond.objects.Append(target(2)), S_OK);
      }
      WytGuiBase::AnsiStr built;
      ASSERT_EQ(BuildObjectCondition(cond, built, "$"), S_OK);
      // Column 6 holds addresses as text, and the INCLUDES form reaches SQLite as IN.
      ExpectSameRows(std::string(built.View()), 6);
    }
  }
}

}  // namespace
