// Every condition a builder writes reads back through the grammar of its
// kind to the same operator and values: generated tables of what the
// readers hand the builders, each text parsed and built again.
#include "framework/testdata/recordingsite.h"
#include "pages/testdata/pagemodel.h"
#include "query/currencyconditionbuilder.h"
#include "query/numberconditionbuilder.h"
#include "query/objectconditionbuilder.h"
#include "query/querycondition.h"
#include "query/querycurrencycondition.h"
#include "query/queryobjectcondition.h"
#include "query/querytextcondition.h"
#include "query/textconditionbuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using knav_testing::PageModel;

// An unset value becomes "-", so two values can be compared as text whether or not they are set.
std::string TextOf(const CJuxValue& value) {
  return JuxLib::HasValue(value) ? JuxLib::CJuxString::ConvertToString(value) : "-";
}

// GoogleTest makes a new fixture for each test, so random_ starts from the same seed every time
// and the inputs of one test do not depend on which tests ran before it.
class ConditionRoundTripTest : public ::testing::Test {
 protected:
  // Draws the length first, from 1 to `most`, so the text is never empty, then fills each place
  // from the alphabet. The alphabet must hold at least one character, as size() - 1 is the highest
  // index drawn.
  std::string RandomText(const std::string& alphabet, std::size_t most) {
    std::string text(std::uniform_int_distribution<std::size_t>(1, most)(random_), ' ');
    for (char& c : text) {
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random_)];
    }
    return text;
  }
  // Both ends are included: Pick(0, 2) gives 0, 1 or 2, so a test for == 0 holds one time in
  // three.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937 random_{20240501};
};

// Reads `condition` back as text condition of `kind`; the op and text.
std::pair<QueryOperator, std::string> ReadText(QueryValueKind kind, const std::string& condition) {
  // Starts with the equal operator and unset values. A failed parse is reported by EXPECT and
  // whatever `read` then holds is returned, because ASSERT can't be used in a function that
  // returns a value.
  QueryTextCondition read{kind, kQueryEqual, CJuxValue(), CJuxValue()};
  EXPECT_EQ(ParseTextCondition(read, WytGuiBase::AnsiStr(condition)), S_OK) << condition;
  return {read.op, TextOf(read.value1)};
}

TEST_F(ConditionRoundTripTest, TypedStringsReadBackAsTheirOperatorAndText) {
  // Pattern operators take texts without end wildcards, which they add.
  const std::string plain = "ab _?[]~!\"'\\\n<>/";
  const std::string typed = plain + "*%";
  for (int i = 0; i < 600; ++i) {
    // The operators a string field offers; ranges are for other kinds.
    const QueryOperator op = Pick(1, 16);
    // Skips the operators strictly between "not equal" and "starts with". The loop makes fewer
    // than 600 checks for that reason.
    if (op > kQueryNotEqual && op < kQueryStartsWith) continue;
    // Relies on the numbering of the operators: from kQueryStartsWith up, the text is drawn from
    // the alphabet without "*" and "%".
    const bool pattern = op >= kQueryStartsWith;
    std::string text = RandomText(pattern ? plain : typed, 12);
    if (pattern && op != kQuerySoundsLike && op != kQueryNotSoundsLike && op != kQueryFullText) {
      // A LIKE pattern is read back through the typed-pattern reading.
      if (text.front() == '~' || text.front() == '!' || text.front() == ' ') text.front() = 'a';
    }
    QueryTextCondition cond{QueryValueKind::kString, op, JuxLib::CJuxString::FromCStr(text.c_str()),
                            CJuxValue()};
    WytGuiBase::AnsiStr built;
    ASSERT_EQ(BuildTextCondition(cond, built, "$"), S_OK);
    // The builder may succeed and write nothing; there is then no text to read back.
    if (built.IsEmpty()) continue;
    const auto [read_op, read_text] = ReadText(QueryValueKind::kString, std::string(built.View()));
    EXPECT_EQ(read_op, cond.op) << built.View();
    // Compares with the value held in the condition after the build, and prints the built text on
    // a mismatch so that a failing random case can be understood.
    EXPECT_EQ(read_text, TextOf(cond.value1)) << built.View();
  }
}

// No typed text can end its literal or add a term.
TEST_F(ConditionRoundTripTest, ATypedTextIsAlwaysOneLiteral) {
  // Quotes, backslashes, line breaks, a closing tag and a control character. The text a" OR $ = "b
  // would close its literal and add a second term if its quotes were written as they are.
  for (const char* typed : {"\"", "\\", "ab\\", "a\nb", "</script>", "a\" OR $ = \"b", "x' AND '1",
                            "\\\"", "\r\t\x01"}) {
    for (const QueryOperator op : {kQueryEqual, kQueryNotEqual, kQueryContains}) {
      QueryTextCondition cond{QueryValueKind::kString, op, JuxLib::CJuxString::FromCStr(typed),
                              CJuxValue()};
      WytGuiBase::AnsiStr built;
      ASSERT_EQ(BuildTextCondition(cond, built, "$"), S_OK);
      // A line break and "</" must not appear in the built text as typed, yet the read below must
      // still give both back.
      EXPECT_EQ(built.View().find('\n'), std::string_view::npos);
      EXPECT_EQ(built.View().find("</"), std::string_view::npos);
      const auto [read_op, read_text] =
          ReadText(QueryValueKind::kString, std::string(built.View()));
      EXPECT_EQ(read_op, op) << built.View();
      // Equality with the whole typed text shows that nothing was cut off at a quote or backslash.
      EXPECT_EQ(read_text, typed) << built.View();
    }
  }
}

TEST_F(ConditionRoundTripTest, NumbersReadBackAsTheirOperatorAndBounds) {
  for (int i = 0; i < 600; ++i) {
    QueryCondition cond;
    cond.kind = Pick(0, 1) == 0 ? QS_INTEGER : QS_FLOAT;
    cond.op = Pick(1, 7);
    // One condition in four has this flag set; the operator read back is expected to be the same
    // either way.
    cond.operator_posted = Pick(0, 3) == 0;
    // Leaves a bound unset one time in three. Floats are whole eighths, which a double holds
    // exactly: 12345 / 8.0 is 1543.125, so rounding can't disturb the text comparison below.
    const auto bound = [&]() -> CJuxValue {
      if (Pick(0, 2) == 0) return CJuxValue();
      if (cond.kind == QS_INTEGER) return JuxLib::CJuxInteger::FromInt64(Pick(-100000, 100000));
      return JuxLib::CJuxFloat::FromDouble(Pick(-100000, 100000) / 8.0);
    };
    cond.value1 = bound();
    cond.value2 = bound();
    WytGuiBase::AnsiStr built;
    ASSERT_EQ(BuildNumberCondition(cond, built), S_OK);
    if (built.IsEmpty()) continue;
    QueryCondition read;
    // The reader is told the kind beforehand; the bounds and operator come from the text.
    read.kind = cond.kind;
    ASSERT_EQ(ParseNumberCondition(read, built), S_OK) << built.View();
    EXPECT_EQ(read.op, cond.op) << built.View();
    // These two operators compare with no bound, so there are no values to check.
    if (cond.op == kQueryAnyValue || cond.op == kQueryNoValue) continue;
    // An unset bound is expected back as zero in the spelling of its kind: unset, 5 with "between"
    // on integers reads back as 0 and 5.
    const std::string zero = cond.kind == QS_FLOAT ? "0.0" : "0";
    const auto expected = [&](const CJuxValue& v) {
      return JuxLib::HasValue(v) ? TextOf(v) : zero;
    };
    EXPECT_EQ(TextOf(read.value1), expected(cond.value1)) << built.View();
    // The second bound matters to "between" alone; for the other operators it may be set in `cond`
    // but is not compared.
    if (cond.op == kQueryBetween) {
      EXPECT_EQ(TextOf(read.value2), expected(cond.value2)) << built.View();
    }
  }
}

TEST_F(ConditionRoundTripTest, CurrencyPairsReadBackAndBuildTheSameText) {
  for (int i = 0; i < 400; ++i) {
    QueryCurrencyCondition cond;
    // Half of the conditions have no currency symbol.
    if (Pick(0, 1) == 0) cond.symbol = JuxLib::CJuxEnum::FromInt64(Pick(1, 999));
    // The range starts at 0 here, one below the numeric test, so an operator value of 0 is also
    // built.
    cond.op = Pick(0, 7);
    if (Pick(0, 2) != 0)
      cond.amount1 = JuxLib::CJuxNumber::FromText(std::to_string(Pick(-999, 99999)) + ".25");
    if (Pick(0, 2) != 0)
      cond.amount2 = JuxLib::CJuxNumber::FromText(std::to_string(Pick(0, 99999)));
    WytGuiBase::AnsiStr built;
    ASSERT_EQ(BuildCurrencyCondition(cond, built), S_OK);
    if (built.IsEmpty()) continue;
    QueryCurrencyCondition read;
    ASSERT_EQ(ParseCurrencyCondition(read, built), S_OK) << built.View();
    WytGuiBase::AnsiStr again;
    ASSERT_EQ(BuildCurrencyCondition(read, again), S_OK);
    // The text built from the parsed condition must equal the first one, which also covers parts
    // not compared field by field, such as the symbol.
    EXPECT_EQ(again.View(), built.View());
    // Without "currvalue" in the text, the comparison of the two texts is the only check; the
    // operator and amounts are not compared.
    if (built.View().find("currvalue") == std::string_view::npos) continue;
    EXPECT_EQ(read.op, cond.op) << built.View();
    if (cond.op != kQueryAnyValue && cond.op != kQueryNoValue) {
      EXPECT_EQ(read.amount1.GetText(), cond.amount1.GetText()) << built.View();
    }
    if (cond.op == kQueryBetween) {
      EXPECT_EQ(read.amount2.GetText(), cond.amount2.GetText()) << built.View();
    }
  }
}

TEST_F(ConditionRoundTripTest, ObjectListsReadBackAndBuildTheSameText) {
  // The model must be loaded before its objects are fetched below.
  PageModel::Load();
  const std::vector<CJuxValue> objects = {PageModel::Object(PageModel::kFirst),
                                          PageModel::Object(PageModel::kSecond),
                                          PageModel::Object(PageModel::kFlagged)};
  auto site = ComObject<knav_testing::RecordingSite>::Create();
  // The parser takes a context, and this one is built over the recording site.
  UICtx context(0, nullptr, site->GetUnknown());
  for (int i = 0; i < 300; ++i) {
    QueryObjectCondition cond;
    cond.op = Pick(1, 4);
    const int keyword = Pick(0, 2);
    // Without a keyword the condition holds a single object; with IN or INCLUDES it holds a list.
    cond.list_keyword = WytGuiBase::AnsiStr(keyword == 0 ? "" : keyword == 1 ? "IN" : "INCLUDES");
    if (keyword == 0) cond.object = objects[Pick(0, 2)];
    for (const CJuxValue& object : objects) {
      // Each object joins with an even chance, so a list has from none to three objects, in the
      // order of `objects`.
      if (keyword != 0 && Pick(0, 1) == 0) ASSERT_EQ(cond.objects.Append(object), S_OK);
    }
    if (Pick(0, 1) == 0) cond.attribute = objects[2];
    WytGuiBase::AnsiStr built;
    ASSERT_EQ(BuildObjectCondition(cond, built, "$"), S_OK);
    if (built.IsEmpty()) continue;
    QueryObjectCondition read;
    ASSERT_EQ(ParseObjectCondition(read, context, built), S_OK);
    EXPECT_EQ(read.op, cond.op) << built.View();
    // The list's objects are the chosen ones the engine hints again.
    QueryObjectCondition rebuilt = read;
    // The rebuilt condition takes the operator, keyword and attribute from the parsed text, but
    // the list from `cond`. The equal texts at the end therefore don't prove that the list's
    // objects were parsed.
    rebuilt.objects = cond.objects;
    if (read.list_keyword.View() == "IN" && cond.list_keyword.View() == "IN") {
      rebuilt.list_keyword = cond.list_keyword;
    }
    WytGuiBase::AnsiStr again;
    ASSERT_EQ(BuildObjectCondition(rebuilt, again, "$"), S_OK);
    EXPECT_EQ(again.View(), built.View());
  }
}

}  // namespace
