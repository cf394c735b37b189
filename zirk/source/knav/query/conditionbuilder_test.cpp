// The condition builders over the tables of what a search field's reader
// hands them, each text read back by the grammar of its kind to the same
// operator and values.
#include "h/testdata/telemetryjournal.h"
#include "juxlib/kernelerror.h"
#include "pages/testdata/pagemodel.h"
#include "query/currencyconditionbuilder.h"
#include "query/datetimeliteral.h"
#include "query/fulltextcondition.h"
#include "query/numberconditionbuilder.h"
#include "query/objectconditionbuilder.h"
#include "query/queryrange.h"
#include "query/textconditionbuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using knav_testing::PageModel;

CJuxValue Str(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
CJuxValue Int(std::int64_t number) { return JuxLib::CJuxInteger::FromInt64(number); }
CJuxValue Enum(std::int64_t number) { return JuxLib::CJuxEnum::FromInt64(number); }

// Builds one condition with "$" standing for the searched attribute. The default for `value2` is a
// blank value, meaning no second bound.
std::string Text(QueryValueKind kind, QueryOperator op, const CJuxValue& value1,
                 const CJuxValue& value2 = CJuxValue()) {
  QueryTextCondition cond{kind, op, value1, value2};
  // Starts with some text to show that the builder replaces its output. The rows that expect an
  // empty condition would fail if the old text stayed.
  WytGuiBase::AnsiStr out("earlier");
  EXPECT_EQ(BuildTextCondition(cond, out, "$"), S_OK);
  return std::string(out.View());
}

// Runs the same typed text through both operators, since the characters in it, not just the
// operator, decide the form of the condition.
TEST(TextConditionBuilderTest, TypedStringsWithEqualAndNotEqual) {
  // A "*" at either end becomes "%", but one in the middle stays, as in "a*c". A leading "~" asks
  // for a sound match and drops the blanks around it, while " abc" without "~" keeps its blank.
  // Quotes and backslashes are escaped for the quoted literal.
  const struct {
    const char* typed;
    const char* equal;
    // Mostly the negation of `equal`. "!~" already negates, so here it turns back into SOUNDS
    // LIKE. Texts starting with "**" or "%%" give the same condition under both operators, and a
    // lone "*", "%" or "~" turns from IS NOT NULL into IS NULL.
    const char* not_equal;
  } cases[] = {
      {"abc", R"($ = "abc")", R"($ <> "abc")"},
      {"abc%", R"($ LIKE "abc%")", R"($ NOT LIKE "abc%")"},
      {"abc*", R"($ LIKE "abc%")", R"($ NOT LIKE "abc%")"},
      {"%abc", R"($ LIKE "%abc")", R"($ NOT LIKE "%abc")"},
      {"*abc", R"($ LIKE "%abc")", R"($ NOT LIKE "%abc")"},
      {"*abc*", R"($ LIKE "%abc%")", R"($ NOT LIKE "%abc%")"},
      {"%abc%", R"($ LIKE "%abc%")", R"($ NOT LIKE "%abc%")"},
      {"a*c", R"($ LIKE "a*c")", R"($ NOT LIKE "a*c")"},
      {"a%c", R"($ LIKE "a%c")", R"($ NOT LIKE "a%c")"},
      {"a_c", R"($ LIKE "a_c")", R"($ NOT LIKE "a_c")"},
      {"a?c", R"($ LIKE "a?c")", R"($ NOT LIKE "a?c")"},
      {"[ab]c", R"($ LIKE "[ab]c")", R"($ NOT LIKE "[ab]c")"},
      {"~abc", R"($ SOUNDS LIKE "abc")", R"($ SOUNDS NOT LIKE "abc")"},
      {" ~ abc", R"($ SOUNDS LIKE "abc")", R"($ SOUNDS NOT LIKE "abc")"},
      {"!~abc", R"($ SOUNDS NOT LIKE "abc")", R"($ SOUNDS LIKE "abc")"},
      {"**abc", R"($ LIKE "%%abc")", R"($ LIKE "%%abc")"},
      {"%%abc", R"($ LIKE "%%abc")", R"($ LIKE "%%abc")"},
      {"*", "$ IS NOT NULL", "$ IS NULL"},
      {"%", "$ IS NOT NULL", "$ IS NULL"},
      {"~", "$ IS NOT NULL", "$ IS NULL"},
      {"**", "", ""},
      {" abc", R"($ = " abc")", R"($ <> " abc")"},
      {R"(a"b\)", R"($ = "a\"b\\")", R"($ <> "a\"b\\")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(QueryValueKind::kString, kQueryEqual, Str(c.typed)), c.equal) << c.typed;
    EXPECT_EQ(Text(QueryValueKind::kString, kQueryNotEqual, Str(c.typed)), c.not_equal) << c.typed;
  }
}

// Covers strings, enumeration numbers and booleans, including operators that a kind does not
// support, which give an empty condition and still S_OK.
TEST(TextConditionBuilderTest, EveryOperatorOfEachKind) {
  const CJuxValue none;
  // A range with one bound shrinks to a single comparison: "a" and a blank give $ >= "a".
  // StartsWith adds "%" at the end unless a wildcard is there already, so "abc*" gives "abc%" and
  // "*abc" gives "%abc%". Full text puts "%%" in front. Operators 0 and 17 yield nothing for a
  // string, but a boolean needs no operator: true gives "$" and false "NOT $", unless any value or
  // no value is asked for.
  const struct {
    QueryValueKind kind;
    QueryOperator op;
    CJuxValue value1;
    CJuxValue value2;
    const char* condition;
  } cases[] = {
      {QueryValueKind::kString, kQueryAnyValue, none, none, "$ IS NOT NULL"},
      {QueryValueKind::kString, kQueryNoValue, Str("x"), none, "$ IS NULL"},
      {QueryValueKind::kString, kQueryFrom, Str("m"), none, R"($ >= "m")"},
      {QueryValueKind::kString, kQueryTo, Str("m"), none, R"($ <= "m")"},
      {QueryValueKind::kString, kQueryBetween, Str("a"), Str("m"), R"($ >= "a" AND $ <= "m")"},
      {QueryValueKind::kString, kQueryBetween, Str("a"), none, R"($ >= "a")"},
      {QueryValueKind::kString, kQueryBetween, none, Str("m"), R"($ <= "m")"},
      {QueryValueKind::kString, kQueryBetween, none, none, ""},
      {QueryValueKind::kString, kQueryStartsWith, Str("abc*"), none, R"($ LIKE "abc%")"},
      {QueryValueKind::kString, kQueryStartsWith, Str("*abc"), none, R"($ LIKE "%abc%")"},
      {QueryValueKind::kString, kQueryEndsWith, Str("abc"), none, R"($ LIKE "%abc")"},
      {QueryValueKind::kString, kQueryContains, Str("report 1"), none, R"($ LIKE "%report 1%")"},
      {QueryValueKind::kString, kQuerySoundsLike, Str("meier*"), none, R"($ SOUNDS LIKE "meier%")"},
      {QueryValueKind::kString, kQueryNotBeginsWith, Str("abc"), none, R"($ NOT LIKE "abc%")"},
      {QueryValueKind::kString, kQueryNotEndsWith, Str("abc"), none, R"($ NOT LIKE "%abc")"},
      {QueryValueKind::kString, kQueryNotContains, Str("abc"), none, R"($ NOT LIKE "%abc%")"},
      {QueryValueKind::kString, kQueryNotSoundsLike, Str("abc"), none,
       R"($ SOUNDS NOT LIKE "abc")"},
      {QueryValueKind::kString, kQueryFullText, Str("brown fox"), none, R"($ LIKE "%%brown fox")"},
      {QueryValueKind::kString, kQueryEqual, none, none, ""},
      {QueryValueKind::kString, 0, Str("abc"), none, ""},
      {QueryValueKind::kString, 17, Str("abc"), none, ""},
      {QueryValueKind::kInteger, kQueryEqual, Enum(3), none, "$ = 3"},
      {QueryValueKind::kInteger, kQueryNotEqual, Enum(3), none, "$ <> 3"},
      {QueryValueKind::kInteger, kQueryBetween, Enum(2), Enum(5), "$ >= 2 AND $ <= 5"},
      {QueryValueKind::kInteger, kQueryAnyValue, none, none, "$ IS NOT NULL"},
      // An enumeration has no pattern: no keyword without operand.
      {QueryValueKind::kInteger, kQueryStartsWith, Enum(3), none, ""},
      {QueryValueKind::kInteger, kQueryFullText, Enum(3), none, ""},
      {QueryValueKind::kInteger, kQueryNotSoundsLike, Enum(3), none, ""},
      {QueryValueKind::kBoolean, 0, JuxLib::CJuxBoolean::FromBool(true), none, "$"},
      {QueryValueKind::kBoolean, kQueryEqual, JuxLib::CJuxBoolean::FromBool(false), none, "NOT $"},
      {QueryValueKind::kBoolean, kQueryAnyValue, JuxLib::CJuxBoolean::FromBool(false), none,
       "$ IS NOT NULL"},
      {QueryValueKind::kBoolean, kQueryNoValue, none, none, "$ IS NULL"},
      {QueryValueKind::kBoolean, kQueryEqual, none, none, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.kind, c.op, c.value1, c.value2), c.condition) << c.op << " " << c.condition;
  }
}

// The characters are [ ] * % ? and _. "~" and "!" are not among them although the text builder
// reads them at the start of a text, so they need a check of their own there.
TEST(TextConditionBuilderTest, OnlyTheSixPatternCharactersCount) {
  for (const char* text : {"[", "]", "*", "%", "?", "_", "a_b"}) {
    EXPECT_TRUE(ContainsPatternCharacters(text)) << text;
  }
  for (const char* text : {"", "abc", "a-b", "(a)", "a.b", "~", "!", "\\"}) {
    EXPECT_FALSE(ContainsPatternCharacters(text)) << text;
  }
}

// Builds a number condition. `posted` says that the operator came with the request, which changes
// how a blank bound is read.
std::string Number(std::int32_t kind, QueryOperator op, const CJuxValue& value1,
                   const CJuxValue& value2, bool posted = false) {
  QueryCondition cond;
  cond.kind = kind;
  cond.op = op;
  cond.value1 = value1;
  cond.value2 = value2;
  cond.operator_posted = posted;
  WytGuiBase::AnsiStr out("earlier");
  EXPECT_EQ(BuildNumberCondition(cond, out), S_OK);
  return std::string(out.View());
}

// Runs the operators with full, partial and absent bounds, for integers and floats.
TEST(NumberConditionBuilderTest, EveryOperatorWithAndWithoutItsBounds) {
  const CJuxValue none;
  // 2.5 has an exact binary form, so the expected text needs no rounding.
  const CJuxValue half = JuxLib::CJuxFloat::FromDouble(2.5);
  // With `posted` false a blank bound drops its term: between 5 and a blank gives "$ >= 5". With
  // `posted` true the blank is written as zero in the form of its kind, 0 or 0.0. The flag does
  // not help an operator that numbers do not have: full text stays empty even when posted.
  const struct {
    std::int32_t kind;
    QueryOperator op;
    CJuxValue value1;
    CJuxValue value2;
    bool posted;
    const char* condition;
  } cases[] = {
      {QS_INTEGER, kQueryEqual, Int(7), none, false, "$ = 7"},
      {QS_INTEGER, kQueryNotEqual, Int(-7), none, false, "$ <> -7"},
      {QS_INTEGER, kQueryAnyValue, none, none, false, "$ IS NOT NULL"},
      {QS_INTEGER, kQueryNoValue, Int(1), none, false, "$ IS NULL"},
      {QS_INTEGER, kQueryFrom, Int(5), none, false, "$ >= 5"},
      {QS_INTEGER, kQueryTo, Int(5), none, false, "$ <= 5"},
      {QS_INTEGER, kQueryBetween, Int(5), Int(10), false, "$ >= 5 AND $ <= 10"},
      {QS_INTEGER, kQueryBetween, Int(5), none, false, "$ >= 5"},
      {QS_INTEGER, kQueryBetween, none, Int(10), false, "$ <= 10"},
      {QS_INTEGER, kQueryBetween, none, none, false, ""},
      {QS_INTEGER, kQueryEqual, none, none, false, ""},
      // The operator list posted: the missing bound stands as 0.
      {QS_INTEGER, kQueryBetween, Int(5), none, true, "$ >= 5 AND $ <= 0"},
      {QS_FLOAT, kQueryBetween, half, none, true, "$ >= 2.5 AND $ <= 0.0"},
      {QS_INTEGER, kQueryEqual, none, none, true, "$ = 0"},
      {QS_FLOAT, kQueryTo, none, none, true, "$ <= 0.0"},
      {QS_FLOAT, kQueryEqual, half, none, false, "$ = 2.5"},
      {QS_INTEGER, 0, Int(5), none, false, ""},
      {QS_INTEGER, kQueryStartsWith, Int(5), none, false, ""},
      {QS_INTEGER, kQueryFullText, Int(5), none, true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Number(c.kind, c.op, c.value1, c.value2, c.posted), c.condition)
        << c.op << " " << c.condition;
  }
}

TEST(DateTimeLiteralTest, ADateThatIsNoDateIsRefused) {
  // The literal is appended here, unlike the builders, which replace their output. The text "$ = "
  // must therefore still be in front afterwards.
  WytGuiBase::AnsiStr out("$ = ");
  ASSERT_EQ(FormatDateTimeLiteral({2024, 2, 29, 23, 59, 59}, out), S_OK);
  EXPECT_EQ(out.View(), "$ = 2024-02-29 23:59:59");
  // A day, a month and an hour just out of range, then a record with nothing set. 2024 is a leap
  // year, so the 29th of February above is accepted and the 30th here is not.
  for (const WytGuiBase::DateTime& record :
       {WytGuiBase::DateTime{2024, 2, 30, 0, 0, 0}, WytGuiBase::DateTime{2023, 13, 1, 0, 0, 0},
        WytGuiBase::DateTime{2023, 1, 1, 24, 0, 0}, WytGuiBase::DateTime{}}) {
    // A refused record must add nothing, not even the parts that were valid.
    WytGuiBase::AnsiStr kept("kept");
    EXPECT_EQ(FormatDateTimeLiteral(record, kept), JuxLib::GetErrorCode(JuxId_ErrInvalidValue));
    EXPECT_EQ(kept.View(), "kept");
  }
}

// Builds a currency condition. A null amount leaves the field unset, which is not the same as an
// amount of 0, and a blank `symbol` means that no currency was chosen.
std::string Currency(const CJuxValue& symbol, QueryOperator op, const char* amount1,
                     const char* amount2) {
  QueryCurrencyCondition cond;
  cond.symbol = JuxLib::CJuxEnum::FromValue(symbol);
  cond.op = op;
  if (amount1 != nullptr) cond.amount1 = JuxLib::CJuxNumber::FromText(amount1);
  if (amount2 != nullptr) cond.amount2 = JuxLib::CJuxNumber::FromText(amount2);
  WytGuiBase::AnsiStr out("earlier");
  EXPECT_EQ(BuildCurrencyCondition(cond, out), S_OK);
  return std::string(out.View());
}

// A condition has up to two parts, the currency and the amount, and the operator applies to the
// amount.
TEST(CurrencyConditionBuilderTest, TheCurrencyAndTheAmountTerms) {
  const CJuxValue none;
  const CJuxValue euro = Enum(978);
  // Equal and between join the currency to the amount terms with AND. Not equal with an amount,
  // any value and no value leave the currency out. When there is no amount to compare, or the
  // operator is 0 or 8, the currency term stands alone, with "=" even for not equal. Amounts are
  // quoted and normalised, so -12.50 becomes "-12.5", while the currency number is written bare.
  const struct {
    CJuxValue symbol;
    QueryOperator op;
    const char* amount1;
    const char* amount2;
    const char* condition;
  } cases[] = {
      {euro, kQueryEqual, "100", nullptr,
       R"($.JUXSYSTEM@1.1:currsymbol = 978 AND $.JUXSYSTEM@1.1:currvalue = "100")"},
      {none, kQueryBetween, "10", "20",
       R"($.JUXSYSTEM@1.1:currvalue >= "10" AND $.JUXSYSTEM@1.1:currvalue <= "20")"},
      {euro, kQueryNotEqual, "5", nullptr, R"($.JUXSYSTEM@1.1:currvalue <> "5")"},
      {euro, kQueryAnyValue, nullptr, nullptr, "$.JUXSYSTEM@1.1:currvalue IS NOT NULL"},
      {euro, kQueryNoValue, "5", nullptr, "$.JUXSYSTEM@1.1:currvalue IS NULL"},
      {euro, 0, nullptr, nullptr, "$.JUXSYSTEM@1.1:currsymbol = 978"},
      {euro, kQueryEqual, nullptr, nullptr, "$.JUXSYSTEM@1.1:currsymbol = 978"},
      {euro, kQueryNotEqual, nullptr, nullptr, "$.JUXSYSTEM@1.1:currsymbol = 978"},
      {euro, kQueryBetween, nullptr, "20",
       R"($.JUXSYSTEM@1.1:currsymbol = 978 AND $.JUXSYSTEM@1.1:currvalue <= "20")"},
      {none, kQueryBetween, "10", nullptr, R"($.JUXSYSTEM@1.1:currvalue >= "10")"},
      {none, kQueryFrom, "-12.50", nullptr, R"($.JUXSYSTEM@1.1:currvalue >= "-12.5")"},
      {none, kQueryTo, "3", nullptr, R"($.JUXSYSTEM@1.1:currvalue <= "3")"},
      {none, kQueryEqual, nullptr, nullptr, ""},
      {none, 8, "3", nullptr, ""},
      {euro, 8, "3", nullptr, "$.JUXSYSTEM@1.1:currsymbol = 978"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Currency(c.symbol, c.op, c.amount1, c.amount2), c.condition) << c.condition;
  }
}

class ObjectConditionBuilderTest : public ::testing::Test {
 protected:
  // Loads the model before each test, since the objects and the addresses expected below are both
  // taken from it.
  void SetUp() override { PageModel::Load(); }

  static CJuxValue Object(JuxLib::ObjectId id) { return PageModel::Object(id); }

  // Fills the condition from either a single object or a list with its keyword. A blank
  // `attribute` means no recursive search.
  std::string Build(QueryOperator op, const CJuxValue& object, const char* keyword,
                    const CJuxValue& attribute, std::initializer_list<CJuxValue> objects) {
    QueryObjectCondition cond;
    cond.op = op;
    cond.object = object;
    cond.list_keyword = WytGuiBase::AnsiStr(keyword);
    cond.attribute = attribute;
    // The order of the list is kept and shows in the condition, so A comes before A2.
    for (const CJuxValue& o : objects) EXPECT_EQ(cond.objects.Append(o), S_OK);
    WytGuiBase::AnsiStr out("earlier");
    EXPECT_EQ(BuildObjectCondition(cond, out, "$"), S_OK);
    return std::string(out.View());
  }
};

// Checks how one object, a list and a recursive attribute choose between a plain comparison and a
// list operator.
TEST_F(ObjectConditionBuilderTest, SingleObjectsListsAndTheRecursiveAttribute) {
  const CJuxValue a = Object(PageModel::kFirst);
  const CJuxValue a2 = Object(PageModel::kSecond);
  const CJuxValue b = Object(PageModel::kFlagged);
  const std::string A = PageModel::Address(PageModel::kFirst);
  const std::string A2 = PageModel::Address(PageModel::kSecond);
  const std::string B = PageModel::Address(PageModel::kFlagged);
  const CJuxValue none;
  // The text expected for one object when an attribute is set: the object itself, then what the
  // attribute reaches from it. One object thus becomes two list entries, which is why those rows
  // expect IN instead of "=".
  const auto recursive = [&](const std::string& x) {
    return x + "," + x + ".GetAttributeRecursive(" + B + ")[2]";
  };
  // A list with one object is written as a plain "=" or "<>". NOT goes before the keyword, which
  // keeps its spelling, as in "NOT in". Between has no meaning of its own for a list and gives the
  // positive form, while From with a single object gives nothing. Any value and no value ignore
  // the objects.
  const struct {
    QueryOperator op;
    CJuxValue object;
    const char* keyword;
    CJuxValue attribute;
    // An initializer_list does not own its elements. They live as long as `cases` because the rows
    // are written in place; a row assigned later from a temporary list would be left without them.
    std::initializer_list<CJuxValue> objects;
    std::string condition;
  } cases[] = {
      {kQueryEqual, a, "", none, {}, "$ = \"" + A + "\""},
      {kQueryNotEqual, a, "", none, {}, "$ <> \"" + A + "\""},
      {kQueryNotEqual, a, "", b, {}, "$ NOT IN (" + recursive(A) + ")"},
      {kQueryEqual, a, "", b, {}, "$ IN (" + recursive(A) + ")"},
      {kQueryNotEqual, none, "IN", none, {a, a2}, "$ NOT IN (" + A + "," + A2 + ")"},
      {kQueryEqual, none, "IN", none, {a, a2}, "$ IN (" + A + "," + A2 + ")"},
      {kQueryNotEqual, none, "INCLUDES", none, {a, a2}, "$ NOT INCLUDES (" + A + "," + A2 + ")"},
      {kQueryEqual,
       none,
       "INCLUDES",
       b,
       {a, a2},
       "$ INCLUDES (" + recursive(A) + "," + recursive(A2) + ")"},
      {kQueryNotEqual, none, "in", none, {a, a2}, "$ NOT in (" + A + "," + A2 + ")"},
      {kQueryNotEqual,
       none,
       "INCLUDES",
       b,
       {a, a2},
       "$ NOT INCLUDES (" + recursive(A) + "," + recursive(A2) + ")"},
      {kQueryEqual, none, "IN", none, {a}, "$ = \"" + A + "\""},
      {kQueryNotEqual, none, "IN", none, {a}, "$ <> \"" + A + "\""},
      {kQueryEqual, none, "IN", none, {}, ""},
      {kQueryFrom, a, "", none, {}, ""},
      {kQueryBetween, none, "IN", none, {a, a2}, "$ IN (" + A + "," + A2 + ")"},
      {kQueryEqual, none, "", none, {}, ""},
      {kQueryNotEqual, none, "", none, {}, ""},
      {kQueryAnyValue, none, "IN", none, {a, a2}, "$ IS NOT NULL"},
      {kQueryNoValue, none, "", none, {}, "$ IS NULL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Build(c.op, c.object, c.keyword, c.attribute, c.objects), c.condition) << c.condition;
  }
}

// Covers the two full-text forms, CONTAINS for contents and LIKE for research.
TEST(FullTextConditionTest, ContentsSearchTheirWordsAndResearchItsText) {
  WytGuiBase::AnsiStr out("kept");
  // An empty or null text leaves the output as it was instead of clearing it, so a caller cannot
  // take the output as a sign that a condition was built.
  EXPECT_EQ(ReadContentQuery(false, "", out), S_OK);
  EXPECT_EQ(ReadContentQuery(false, nullptr, out), S_OK);
  EXPECT_EQ(out.View(), "kept");
  EXPECT_EQ(ReadContentQuery(false, "a b*", out), S_OK);
  EXPECT_EQ(out.View(), R"($ CONTAINS "a b*")");
  // With true the search goes through the aggregate to its content attribute rather than to the
  // searched attribute itself.
  EXPECT_EQ(ReadContentQuery(true, "a", out), S_OK);
  EXPECT_EQ(out.View(), R"($.JUXSYSTEM@1.1:contcontent CONTAINS "a")");
  // 255 characters is the longest text accepted. One more is refused with the invalid-value error,
  // and the earlier output stays.
  const std::string longest(255, 'x');
  EXPECT_EQ(ReadContentQuery(false, longest.c_str(), out), S_OK);
  EXPECT_EQ(out.View(), "$ CONTAINS \"" + longest + "\"");
  out = WytGuiBase::AnsiStr("kept");
  EXPECT_EQ(ReadContentQuery(false, (longest + "x").c_str(), out),
            JuxLib::GetErrorCode(JuxId_ErrInvalidValue));
  EXPECT_EQ(out.View(), "kept");

  // `content_only` wins over `also_content`, as the first two rows give the same condition. "*"
  // goes through unchanged here, whereas the text condition builder turns it into "%" at the ends.
  // An empty text leaves the condition alone.
  const struct {
    const char* text;
    bool also_content;
    bool content_only;
    const char* condition;
  } research[] = {
      {"ab*", false, true, R"((JUXSYSTEM@1.1:CONTENT LIKE "ab*"))"},
      {"ab*", true, true, R"((JUXSYSTEM@1.1:CONTENT LIKE "ab*"))"},
      {"ab", false, false, R"(($ LIKE "ab"))"},
      {"ab", true, false, R"(($ LIKE "ab" OR JUXSYSTEM@1.1:CONTENT LIKE "ab"))"},
      {"", true, false, "kept"},
  };
  for (const auto& c : research) {
    WytGuiBase::AnsiStr condition("kept");
    EXPECT_EQ(BuildResearchCondition(c.text, c.also_content, c.content_only, condition), S_OK);
    EXPECT_EQ(condition.View(), c.condition);
  }
}

// Reads each valid number, then checks that a refused text leaves the operator alone and is
// reported in the telemetry.
TEST(QueryRangeTest, OneToSixteenAndTheMessageOfAnythingElse) {
  TelemetryJournal journal;
  for (QueryOperator expected = 1; expected <= 16; ++expected) {
    // 0 is outside the range, so the value found afterwards must have come from the text.
    QueryOperator op = 0;
    EXPECT_EQ(ReadQueryRange(std::to_string(expected).c_str(), op), S_OK);
    EXPECT_EQ(op, expected);
  }
  QueryOperator op = 5;
  // Null is checked apart from the loop, which builds its expected message from the text and could
  // not do so from a null pointer.
  EXPECT_EQ(ReadQueryRange(nullptr, op), E_FAIL);
  // Both neighbours of the range, a negative number, no number, and "1x", which shows that a valid
  // start is not enough.
  for (const char* text : {"0", "17", "x", "", "-1", "1x"}) {
    EXPECT_TRUE(FAILED(ReadQueryRange(text, op))) << text;
    EXPECT_EQ(op, 5) << text;
    const auto events = journal.Lines("APMEventParam");
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
    // journalled.
    ASSERT_FALSE(events.empty());
    // The newest event belongs to the text just read, and its second parameter is the message
    // quoting that text.
    EXPECT_EQ(events.back()["params"][1].get<std::string>(),
              std::string("cannot read query range value \"") + text + "\"");
  }
}

}  // namespace
