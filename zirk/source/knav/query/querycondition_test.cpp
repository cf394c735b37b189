// The number, date-time, currency and text grammars over the forms the
// condition builders write and what else a stored condition may hold, with
// the exact messages they report.
#include "query/querycondition.h"

#include "h/testdata/telemetryjournal.h"
#include "query/contentcondition.h"
#include "query/querycurrencycondition.h"
#include "query/querytextcondition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The kernel's text of a value; "-" for none.
std::string Text(const CJuxValue& value) {
  // A dash keeps an unset value apart from a string that is set but empty.
  return JuxLib::HasValue(value) ? CJuxString::ConvertToString(value) : "-";
}

std::string Text(const JuxLib::CJuxNumber& number) {
  return number.IsValid() ? number.GetText() : "-";
}

WytGuiBase::AnsiStr Ansi(const std::string& text) {
  return WytGuiBase::AnsiStr(std::string_view(text));
}

// A grammar's outcome: the operator and values, or the reported message.
struct Outcome {
  // 0 stands for a refused text. The parsers' operators start at 1, so a refusal cannot equal an
  // accepted condition.
  QueryOperator op = 0;
  std::string first;
  std::string second;
  std::string message;

  friend bool operator==(const Outcome&, const Outcome&) = default;
  // Lets the test library print both outcomes when they differ, instead of their raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << o.op << " [" << o.first << "] [" << o.second << "] " << o.message;
  }
};

// Leaves the values empty, so a refused case says nothing about what the grammar had already
// stored in its condition when it stopped.
Outcome Refused(std::string message) { return {0, "", "", std::move(message)}; }

class QueryConditionTest : public ::testing::Test {
 protected:
  // The message of the error a grammar reported with `result`.
  std::string Reported(HRESULT result) const {
    EXPECT_TRUE(FAILED(result));
    const auto events = journal_.Lines("APMEventParam");
    // Answers a text that no case expects when the newest event is not the expected one. The
    // emptiness test has to come first, because back() of an empty list is undefined.
    if (events.empty() || events.back()["event"] != 418) return "(nothing reported)";
    // The second parameter of the event carries the message with its line and token, which the
    // cases compare word for word.
    return events.back()["params"][1].get<std::string>();
  }

  Outcome Number(std::int32_t kind, const std::string& text) const {
    QueryCondition cond;
    // The kind has to be set before parsing, because it decides which literals the grammar takes.
    cond.kind = kind;
    const HRESULT result = ParseNumberCondition(cond, Ansi(text));
    if (FAILED(result)) return Refused(Reported(result));
    return {cond.op, Text(cond.value1), Text(cond.value2), ""};
  }

  Outcome Currency(const std::string& text, std::string* symbol = nullptr) const {
    QueryCurrencyCondition cond;
    const HRESULT result = ParseCurrencyCondition(cond, Ansi(text));
    // Copied before the result is looked at, so the caller's string is also written for a refused
    // text.
    if (symbol != nullptr) *symbol = Text(cond.symbol);
    if (FAILED(result)) return Refused(Reported(result));
    return {cond.op, Text(cond.amount1), Text(cond.amount2), ""};
  }

  Outcome TextCondition(QueryValueKind kind, const std::string& text) const {
    QueryTextCondition cond;
    cond.kind = kind;
    const HRESULT result = ParseTextCondition(cond, Ansi(text));
    if (FAILED(result)) return Refused(Reported(result));
    return {cond.op, Text(cond.value1), Text(cond.value2), ""};
  }

  // The test library makes a new fixture for each test, so a test starts with a journal of its
  // own.
  TelemetryJournal journal_;
};

constexpr const char* kDay = "2023-05-01";

TEST_F(QueryConditionTest, NumberConditions) {
  struct Case {
    std::int32_t kind;
    std::string text;
    Outcome outcome;
  };
  // A float field also takes integer literals and turns them into floats, so 2 reads back as
  // "2.0"; an integer field refuses 1.5. Two terms must be a lower and an upper bound, so two
  // lower bounds or an equality with a bound are a range mismatch. That is reported at the end of
  // the text, since both terms are read before they are compared. The same holds for "5 = 6",
  // where the second value is consumed before the missing dollar is reported. The dollar itself is
  // printed as "-unknown-".
  const Case cases[] = {
      {QS_INTEGER, "", {kQueryEqual, "-", "-"}},
      {QS_INTEGER, "$ = 5", {kQueryEqual, "5", "-"}},
      {QS_INTEGER, "$ <> 5", {kQueryNotEqual, "5", "-"}},
      {QS_INTEGER, "( $ >= 1 AND $ <= 9 )", {kQueryBetween, "1", "9"}},
      {QS_INTEGER, "$ <= 9 AND $ >= 1", {kQueryBetween, "1", "9"}},
      {QS_INTEGER, "5 <= $", {kQueryFrom, "5", "-"}},
      {QS_INTEGER, "5 >= $", {kQueryTo, "5", "-"}},
      {QS_INTEGER, "$ IS NULL", {kQueryNoValue, "-", "-"}},
      {QS_INTEGER, "$ is not null", {kQueryAnyValue, "-", "-"}},
      {QS_FLOAT, "$ = 1.5", {kQueryEqual, "1.5", "-"}},
      {QS_FLOAT, "$ >= 2", {kQueryFrom, "2.0", "-"}},
      {QS_STRING, "$ = 'a'", {kQueryEqual, "a", "-"}},
      {QS_INTEGER, "$ >= 1 AND $ >= 2", Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
      {QS_INTEGER, "$ = 1 AND $ <= 2", Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
      {QS_INTEGER, "$ < 5", Refused("<=, >=, <> or = expected at line 1 at <, symbol <")},
      {QS_INTEGER, "$ = 5 6",
       Refused("end of query expected at line 1 at Number: 6, symbol Number: 6")},
      {QS_INTEGER, "$ = 1.5",
       Refused("$ or value expected at line 1 at Number: 1.50, symbol Number: 1.50")},
      {QS_INTEGER, "$ IS 5",
       Refused("NOT or NULL expected at line 1 at Number: 5, symbol Number: 5")},
      {QS_INTEGER, "$ IS NOT 5", Refused("NULL expected at line 1 at Number: 5, symbol Number: 5")},
      {QS_INTEGER, "$ = $", Refused("value required at line 1 at -unknown-, symbol -unknown-")},
      {QS_INTEGER, "5 = 6", Refused("$ required at line 1 at -eof-, symbol -eof-")},
      {QS_INTEGER, "5 = (", Refused("$ or value expected at line 1 at (, symbol (")},
      {QS_INTEGER, "\n\n$ = 'a'",
       Refused("$ or value expected at line 2 at String: \"a\", symbol String: \"a\"")},
      // Nothing joins by OR but the two sides of a day.
      {QS_INTEGER, "$ < 5 OR $ > 9", Refused("<=, >=, <> or = expected at line 1 at <, symbol <")},
      {QS_INTEGER, "$ <= 5 OR $ >= 9", Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.kind, c.text), c.outcome) << c.text;
}

// A day is searched as its first to its last second and left out as the
// times before and after it; only those two forms fold into the day.
TEST_F(QueryConditionTest, DateTimeConditionsFoldTheWholeDay) {
  const std::string d(kDay);
  struct Case {
    std::string text;
    Outcome outcome;
  };
  // A strict comparison moves by one second: after 10:00:00 becomes from 10:00:01, and before
  // midnight of 1 May becomes up to 30 April 23:59:59. With AND, a day folds when the lower bound
  // comes first. With OR, the part before the day has to come first, and both sides must belong to
  // the same day, so leaving out 1 to 9 May is refused. Month 13 already fails in the lexer, which
  // is why the message names an error token instead of a value.
  const Case cases[] = {
      {"$ >= " + d + " 00:00:00 AND $ <= " + d + " 23:59:59", {kQueryEqual, d + " 00:00:00", "-"}},
      {"$ < " + d + " 00:00:00 OR $ > " + d + " 23:59:59", {kQueryNotEqual, d + " 00:00:00", "-"}},
      {"$ > " + d + " 10:00:00", {kQueryFrom, d + " 10:00:01", "-"}},
      {d + " 10:00:00 < $", {kQueryFrom, d + " 10:00:01", "-"}},
      {"$ < " + d + " 00:00:00", {kQueryTo, "2023-04-30 23:59:59", "-"}},
      {"$ >= " + d + " 00:00:00 AND $ <= 2023-05-02 23:59:59",
       {kQueryBetween, d + " 00:00:00", "2023-05-02 23:59:59"}},
      // The reversed order is a range as it stands.
      {"$ <= " + d + " 23:59:59 AND $ >= " + d + " 00:00:00",
       {kQueryBetween, d + " 00:00:00", d + " 23:59:59"}},
      // Mends: an empty range stays one, and the outside of a range is no range.
      {"$ <= " + d + " 00:00:00 AND $ >= " + d + " 23:59:59",
       {kQueryBetween, d + " 23:59:59", d + " 00:00:00"}},
      {"$ < " + d + " 00:00:00 OR $ > 2023-05-09 23:59:59",
       Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
      {"$ > " + d + " 23:59:59 OR $ < " + d + " 00:00:00",
       Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
      {"$ >= " + d + " 00:00:00 OR $ <= " + d + " 23:59:59",
       Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
      {"$ = 2023-13-01", Refused("$ or value expected at line 1 at -error-, symbol -error-")},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(QS_DATETIME, c.text), c.outcome) << c.text;
}

TEST_F(QueryConditionTest, CurrencyConditions) {
  // The long spelling of the field; the cases also use the short "$.currvalue", and both must be
  // read alike, even within one condition.
  const std::string value = "$.JUXSYSTEM@1.1:currvalue";
  const std::string part_expected =
      "$.JUXSYSTEM@1.1:currsymbol or $.JUXSYSTEM@1.1:currvalue expected";
  struct Case {
    std::string text;
    Outcome outcome;
    std::string symbol;
  };
  // A condition may hold one term for the symbol and up to two for the amount. The symbol term may
  // stand before or after the amount, and its number may stand on either side of the equals sign.
  // "$.currvalue >= " is accepted with the bound unset, so that an operator chosen before its
  // value is typed can be read back; a wrong token in that place is refused. A third amount term
  // is not read at all and is reported at its AND. Amounts come back in the kernel's form, so
  // '20.50' gives 20.5.
  const Case cases[] = {
      {"", {kQueryEqual, "-", "-"}, "-"},
      {"$.JUXSYSTEM@1.1:currsymbol = 3 AND " + value + " >= '10' AND " + value + " <= '20'",
       {kQueryBetween, "10", "20"},
       "3"},
      {value + " <= '20.50' AND $.currvalue >= '10'", {kQueryBetween, "10", "20.5"}, "-"},
      {"$.currvalue <> '5'", {kQueryNotEqual, "5", "-"}, "-"},
      {"'5' <= $.currvalue", {kQueryFrom, "5", "-"}, "-"},
      {"$.currvalue IS NULL", {kQueryNoValue, "-", "-"}, "-"},
      {"$.currvalue IS NOT NULL AND 7 = $.currsymbol", {kQueryAnyValue, "-", "-"}, "7"},
      {"$.currvalue >= ", {kQueryFrom, "-", "-"}, "-"},
      {"$.price = '1'",
       Refused(part_expected +
               " at line 1 at Identifier: \"price\", symbol Identifier: \"price\"")},
      {"$.JUXSYSTEM@1.2:currvalue = '1'",
       Refused(part_expected + " at line 1 at Domain: 1.2, symbol Domain: 1.2")},
      {"$.currvalue >= '1' AND $.currvalue <= '5' AND $.currvalue <> '3'",
       Refused("end of query expected at line 1 at AND, symbol AND")},
      {"$.currvalue >= '1' AND $.currvalue >= '5'",
       Refused("range mismatch at line 1 at -eof-, symbol -eof-")},
      {"$.currvalue > '5'", Refused("<=, >= , <> or = expected at line 1 at >, symbol >")},
      {"$.currvalue = $", Refused("value required at line 1 at -unknown-, symbol -unknown-")},
      {"'1' = '2'", Refused("$ required at line 1 at String: \"2\", symbol String: \"2\"")},
      {"$.currvalue = LIKE", Refused("value expected at line 1 at LIKE, symbol LIKE")},
      {"$.currvalue = '1' OR $.currvalue = '2'",
       Refused("end of query expected at line 1 at OR, symbol OR")},
      {"$.currvalue IS 5",
       Refused("NOT or NULL expected at line 1 at Number: 5, symbol Number: 5")},
      {"LIKE", Refused("$ or value expected at line 1 at LIKE, symbol LIKE")},
  };
  for (const Case& c : cases) {
    std::string symbol;
    EXPECT_EQ(Currency(c.text, &symbol), c.outcome) << c.text;
    // The symbol is compared for accepted texts alone; a refused one may have stopped before or
    // after reading it.
    if (c.outcome.message.empty()) {
      EXPECT_EQ(symbol, c.symbol) << c.text;
    }
  }
}

TEST_F(QueryConditionTest, TextConditions) {
  using K = QueryValueKind;
  const std::string d(kDay);
  struct Case {
    K kind;
    std::string text;
    Outcome outcome;
  };
  // This grammar reports the symbol first and the line in brackets, unlike the number grammar, and
  // the messages have to match to the blank. Wildcards count after "=" just as after LIKE, so "$ =
  // '*abc'" is an ends-with search, whereas SOUNDS LIKE keeps the star as part of the word.
  // Comparing with an empty string asks for any value or, with "<>", for none. In "'b' <= $" the
  // comparison is turned round before it is refused, so the message names ">=". A boolean field is
  // written as "$" or "NOT $" and takes no literal.
  const Case cases[] = {
      {K::kString, "", {kQueryEqual, "-", "-"}},
      {K::kString, "$ = 'abc'", {kQueryEqual, "abc", "-"}},
      {K::kString, "$ LIKE 'abc*'", {kQueryStartsWith, "abc", "-"}},
      {K::kString, "$ NOT LIKE '*abc*'", {kQueryNotContains, "abc", "-"}},
      {K::kString, "$ = '*abc'", {kQueryEndsWith, "abc", "-"}},
      {K::kString, "$ SOUNDS LIKE 'meier'", {kQuerySoundsLike, "meier", "-"}},
      {K::kString, "$ SOUNDS NOT LIKE 'm*'", {kQueryNotSoundsLike, "m*", "-"}},
      {K::kString, "$ = '~meier'", {kQuerySoundsLike, "meier", "-"}},
      {K::kString, "$ <> '~meier'", {kQueryNotSoundsLike, "meier", "-"}},
      {K::kString, "$ = ''", {kQueryAnyValue, "-", "-"}},
      {K::kString, "$ <> ''", {kQueryNoValue, "-", "-"}},
      {K::kString, "$ LIKE '%%word'", {kQueryFullText, "word", "-"}},
      {K::kString, "'abc*' = $", {kQueryStartsWith, "abc", "-"}},
      {K::kString, "$.JUXSYSTEM@1.1:objname LIKE 'a*'", {kQueryStartsWith, "a", "-"}},
      {K::kString, "$ IS NOT NULL", {kQueryAnyValue, "-", "-"}},
      {K::kString, "'a' = $.objname", Refused("end of query expected at symbol . [line 1 at .]")},
      {K::kString, "$ <= 'b'",
       Refused("<= not supported for strings at symbol -eof- [line 1 at -eof-]")},
      {K::kString, "'b' <= $",
       Refused(">= not supported for strings at symbol -eof- [line 1 at -eof-]")},
      {K::kString, "$ LIKE 5", Refused("value expected at symbol Number: 5 [line 1 at Number: 5]")},
      {K::kString, "$ LIKE x",
       Refused("value expected at symbol Identifier: \"x\" [line 1 at Identifier: \"x\"]")},
      {K::kString, "$ NOT x",
       Refused("LIKE expected at symbol Identifier: \"x\" [line 1 at Identifier: \"x\"]")},
      {K::kString, "$ SOUNDS NOT 'a'",
       Refused("LIKE expected at symbol String: \"a\" [line 1 at String: \"a\"]")},
      {K::kString, "$ SOUNDS 'a'",
       Refused("NOT or LIKE expected at symbol String: \"a\" [line 1 at String: \"a\"]")},
      {K::kString, "$ IS 'a'",
       Refused("NOT or NULL expected at symbol String: \"a\" [line 1 at String: \"a\"]")},
      {K::kString, "$ IS NOT 'a'",
       Refused("NULL expected at symbol String: \"a\" [line 1 at String: \"a\"]")},
      {K::kString, "$ AND", Refused("<=, >= , <> or = expected at symbol AND [line 1 at AND]")},
      {K::kString, "AND", Refused("$ value expected at symbol AND [line 1 at AND]")},
      {K::kString, "'a' LIKE $",
       Refused("<=, >= , <> or = expected at symbol LIKE [line 1 at LIKE]")},
      {K::kString, "'a' = 'b'",
       Refused("$ expected at symbol String: \"b\" [line 1 at String: \"b\"]")},
      {K::kInteger, "$ LIKE 5", Refused("LIKE needs string at symbol -eof- [line 1 at -eof-]")},
      {K::kInteger, "$ >= 2 AND $ <= 5", {kQueryBetween, "2", "5"}},
      {K::kInteger, "$ <= 5 AND 2 <= $", {kQueryBetween, "2", "5"}},
      {K::kInteger, "$ >= 2 OR $ <= 5",
       Refused("end of query expected at symbol OR [line 1 at OR]")},
      {K::kInteger, "$ >= 2 AND $ >= 5",
       Refused("invalid range range at symbol -eof- [line 1 at -eof-]")},
      {K::kFloat, "$ = 2.5", {kQueryEqual, "2.5", "-"}},
      {K::kBoolean, "$", {kQueryEqual, "true", "-"}},
      {K::kBoolean, "NOT $", {kQueryEqual, "false", "-"}},
      {K::kBoolean, "NOT 1",
       Refused("end of query expected at symbol Number: 1 [line 1 at Number: 1]")},
      {K::kBoolean, "$ = 1", Refused("value expected at symbol Number: 1 [line 1 at Number: 1]")},
      {K::kBoolean, "$ IS NULL", {kQueryNoValue, "-", "-"}},
      {K::kDateTime,
       "$ >= " + d + " 00:00:00 AND $ <= " + d + " 23:59:59",
       {kQueryEqual, d + " 00:00:00", "-"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextCondition(c.kind, c.text), c.outcome) << c.text;
}

TEST_F(QueryConditionTest, PatternsChooseTheTextOperators) {
  // The same pattern is classified once as a positive and once as a negated search, so a row shows
  // both operators it can lead to.
  struct Case {
    std::string text;
    Outcome equal;      // classified with Equal
    Outcome not_equal;  // and with NotEqual
  };
  // Wildcards count at the two ends only: "a*c" stays an equality and "*a*c*" keeps its inner
  // star. Two leading stars ask for a full-text search whether the operator was Equal or NotEqual,
  // and the trailing star then stays in the text. A blank before the star makes it ordinary text,
  // yet blanks around a tilde are skipped. "!~" turns the operator round, so NotEqual becomes
  // SoundsLike, while "!" without a tilde is a plain character. With nothing behind the tilde the
  // search is for any value or none, and the "!" no longer matters.
  const Case cases[] = {
      {"abc*", {kQueryStartsWith, "abc"}, {kQueryNotBeginsWith, "abc"}},
      {"abc%%", {kQueryStartsWith, "abc"}, {kQueryNotBeginsWith, "abc"}},
      {"*abc", {kQueryEndsWith, "abc"}, {kQueryNotEndsWith, "abc"}},
      {"%abc*", {kQueryContains, "abc"}, {kQueryNotContains, "abc"}},
      {"*a*c*", {kQueryContains, "a*c"}, {kQueryNotContains, "a*c"}},
      {"**abc*", {kQueryFullText, "abc*"}, {kQueryFullText, "abc*"}},
      {"*", {kQueryAnyValue, "-"}, {kQueryNoValue, "-"}},
      {"", {kQueryAnyValue, "-"}, {kQueryNoValue, "-"}},
      {"a*c", {kQueryEqual, "a*c"}, {kQueryNotEqual, "a*c"}},
      {" *abc", {kQueryEqual, " *abc"}, {kQueryNotEqual, " *abc"}},
      {"~meier", {kQuerySoundsLike, "meier"}, {kQueryNotSoundsLike, "meier"}},
      {"  ~  meier", {kQuerySoundsLike, "meier"}, {kQueryNotSoundsLike, "meier"}},
      {"!~meier", {kQueryNotSoundsLike, "meier"}, {kQuerySoundsLike, "meier"}},
      {"~", {kQueryAnyValue, "-"}, {kQueryNoValue, "-"}},
      {"!~ ", {kQueryAnyValue, "-"}, {kQueryNoValue, "-"}},
      {"!meier*", {kQueryStartsWith, "!meier"}, {kQueryNotBeginsWith, "!meier"}},
  };
  for (const Case& c : cases) {
    for (const auto& [op, expected] :
         {std::pair{kQueryEqual, c.equal}, {kQueryNotEqual, c.not_equal}}) {
      QueryTextCondition cond;
      // The value and the operator are made anew for each pass, because the call rewrites both in
      // place: "abc*" with Equal leaves "abc" and StartsWith.
      CJuxValue value = CJuxString::FromCStr(c.text.c_str());
      QueryOperator classified = op;
      EXPECT_EQ(ClassifyTextPattern(cond, value, classified), S_OK);
      // Classifying yields no second value, so the expected one is put on both sides and drops out
      // of the comparison.
      EXPECT_EQ((Outcome{classified, Text(value), expected.second}), expected) << c.text;
    }
  }
}

TEST_F(QueryConditionTest, ContentScansFindWordsAndContentSearch) {
  struct Case {
    std::string text;
    std::string words;
    bool content_search;
    bool without_dollar;
  };
  // The first literal gives the words and later ones are ignored. CONTENT and CONTAINS ask for the
  // content search in any case of letters. Scanning ends quietly at a character the lexer does not
  // take, so in the last case the dollar and the CONTAINS behind "#" do not count and the call
  // still succeeds.
  const Case cases[] = {
      {"$.JUXSYSTEM@1.1:contcontent CONTAINS 'a b'", "a b", true, false},
      {"'x'", "x", false, true},
      {"CONTENT 'first' 'second'", "first", true, true},
      {"content contains", "-", true, true},
      {"'a' # $ CONTAINS", "a", false, true},
  };
  for (const Case& c : cases) {
    // The scan has to clear old words as well: "content contains" holds no literal and must leave
    // the value unset, not at "before".
    CJuxValue words = CJuxString::FromCStr("before");
    // Both flags start as the opposite of what is expected, so a scan that does not write them
    // fails the case.
    bool content_search = !c.content_search;
    bool without_dollar = !c.without_dollar;
    EXPECT_EQ(ScanContentCondition(Ansi(c.text), words, content_search, without_dollar), S_OK);
    EXPECT_EQ(Text(words), c.words) << c.text;
    EXPECT_EQ(content_search, c.content_search) << c.text;
    EXPECT_EQ(without_dollar, c.without_dollar) << c.text;
  }
  CJuxValue value = CJuxString::FromCStr("kept");
  // Unlike the scan above, this reader keeps the old value when it finds no literal. Here the
  // literal stands behind "#", where reading has already ended.
  EXPECT_EQ(FirstStringLiteral("$ # 'late'", value), S_OK);
  EXPECT_EQ(Text(value), "kept");
  // The text holds a backslash and a "t", which the reader turns into a tab. The second literal
  // must not replace the first.
  EXPECT_EQ(FirstStringLiteral("$ CONTAINS \"a\\tb\" 'c'", value), S_OK);
  EXPECT_EQ(Text(value), "a\tb");
  // A null text counts as one without a literal: the call succeeds and the value from the line
  // before stays.
  EXPECT_EQ(FirstStringLiteral(nullptr, value), S_OK);
  EXPECT_EQ(Text(value), "a\tb");
}

// Malformed and huge texts: each gives its message at the line and token
// where reading stopped, and nothing is read beyond the text.
TEST_F(QueryConditionTest, BadInputIsReportedWhereItStands) {
  // One mebibyte of blanks, 1,048,576 characters, used both as space between tokens and as the
  // inside of a literal that is never closed.
  const std::string mib(1 << 20, ' ');
  const std::string ands = [] {
    std::string text = "$ = 5";
    for (int i = 0; i < 100000; ++i) text += "\nAND";
    return text;
  }();
  struct Case {
    std::int32_t kind;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {QS_STRING, "$ = 'abc", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_INTEGER, "$ = +", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_INTEGER, "$ = @x", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_DATETIME, "$ = 2023-13-01", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_STRING, "$ = \x80", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_STRING, "$ = 'a\xE2\x82", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_STRING, "$ = \xE2\x82", "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_INTEGER, "$ = 5" + mib + "\n\n6",
       "end of query expected at line 3 at Number: 6, symbol Number: 6"},
      {QS_STRING, "$ = '" + mib, "$ or value expected at line 1 at -error-, symbol -error-"},
      {QS_INTEGER, ands, "$ or value expected at line 3 at AND, symbol AND"},
  };
  for (const Case& c : cases) {
    // Only the first 40 characters are printed on a failure, because some of these texts are a
    // mebibyte long.
    EXPECT_EQ(Number(c.kind, c.text), Refused(c.message)) << c.text.substr(0, 40);
  }
  EXPECT_EQ(TextCondition(QueryValueKind::kString, "$ = 'x' " + ands.substr(5)),
            Refused("$ value expected at symbol AND [line 3 at AND]"));
  // The closing quote is missing, so the lexer reads to the end of the text and must answer an
  // error token rather than a string.
  EXPECT_EQ(Currency("$.currvalue = '" + mib),
            Refused("value expected at line 1 at -error-, symbol -error-"));
}

}  // namespace
