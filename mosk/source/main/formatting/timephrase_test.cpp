// Time phrases set through the kernel as model/ovtmosk.json binds
// them, and the calendar their days are judged by.
#include "formatting/calendardate.h"
#include "formatting/timephraseparse.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/aggregate.h"
#include "juxlib/result.h"
#include "testing/moskusecasetest.h"
#include "wytgui/particle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using MoskFormatting::TimeToken;

// A token: kind, value kind, then the numbers that are present.
struct Token {
  std::int64_t kind;
  std::int64_t value_kind;
  std::optional<std::int64_t> number;
  // The defaults let a year be written as {kValue, kYear, 1900}. A gap in the middle is spelled
  // out: {kValue, kDay, 1999, std::nullopt, 17} is a day without its month.
  std::optional<std::int64_t> month = std::nullopt;
  std::optional<std::int64_t> day = std::nullopt;
};

CJuxValue Integer(std::int64_t number) {
  return CJuxValue::InitWithPayload(JuxLib::JuxTag::kInteger, number);
}
CJuxValue Enum(std::int64_t number) {
  return CJuxValue::InitWithPayload(JuxLib::JuxTag::kEnum, number);
}

JuxLib::CJuxObject Model(const char* address) {
  return JuxLib::CJuxRuntime::GetObjectA(address, false);
}

struct Outcome {
  // The initial values are those of a call that failed and wrote nothing; Set replaces them with
  // what it observes.
  HRESULT result = E_FAIL;
  bool written = false;
  std::string text;
  std::int64_t mode = 0;
  std::optional<std::int64_t> first;  // the range's values, when set
  std::optional<std::int64_t> second;
  std::string error;  // the kernel error's text of a failure
};

// Builds a specification aggregate from tokens, calls the attribute's set method through the
// kernel and reads back what it left in its argument. Specification makes one token aggregate per
// Token by way of Aggregate, and Set runs the call. The helpers check with EXPECT, so a failed
// attribute is reported and the test goes on.
class TimePhraseTest : public MoskTesting::MoskUseCaseTest {
 protected:
  CJuxValue Aggregate(const char* type,
                      const std::vector<std::pair<const char*, CJuxValue>>& fields) {
    CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(Model(type));
    for (const auto& [attribute, value] : fields) {
      EXPECT_EQ(aggregate.SetAttribute(Model(attribute), JuxLib::CJuxValueArray::FromValue(value)),
                S_OK)
          << attribute;
    }
    return aggregate;
  }

  CJuxValue Specification(const std::vector<Token>& tokens, const char* text = nullptr,
                          std::int64_t mode = 0) {
    std::vector<CJuxValue> aggregates;
    for (const Token& token : tokens) {
      std::vector<std::pair<const char*, CJuxValue>> fields = {
          {"JUX.1.1001.1.87796", Enum(token.kind)}, {"JUX.1.1001.1.87797", Enum(token.value_kind)}};
      // An absent number leaves its attribute unset instead of storing 0, because the error texts
      // show the difference: [1999, ?, 17] has no month.
      if (token.number) fields.emplace_back("JUX.1.1001.1.87798", Integer(*token.number));
      if (token.month) fields.emplace_back("JUX.1.1001.1.87799", Integer(*token.month));
      if (token.day) fields.emplace_back("JUX.1.1001.1.87800", Integer(*token.day));
      aggregates.push_back(Aggregate("JUX.1.1001.1.900130", fields));
    }
    CJuxAggregate specification = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_TimePhrase());
    const auto count = static_cast<std::uint32_t>(aggregates.size());
    EXPECT_EQ(specification.SetAttribute(
                  Model("JUX.1.1001.1.87791"),
                  JuxLib::CJuxValueArray::FromAggregates(aggregates.data(), count)),
              S_OK);
    if (text != nullptr) {
      EXPECT_EQ(AggregateSet_timetext(specification, JuxLib::CJuxString::FromCStr(text)), S_OK);
    }
    // Mode 0 stands for "leave the mode attribute unset" in this helper; it is not passed on as a
    // value.
    if (mode != 0) EXPECT_EQ(AggregateSet_timetextmode(specification, Enum(mode)), S_OK);
    // A range from an earlier set, which every call replaces.
    CJuxAggregate old_range = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_timerange());
    // The start 1 matches no bound that these tests expect, so an old range left in place by a
    // successful call shows up in the comparison.
    EXPECT_EQ(AggregateSet_timerangestart(old_range, Integer(1)), S_OK);
    EXPECT_EQ(AggregateSet_timerange(specification, old_range), S_OK);
    return specification;
  }

  Outcome Set(const CJuxValue& specification) {
    // The vector holds its own element for the call to replace, while `specification` remains as
    // the state to compare with.
    std::vector<CJuxValue> arguments{JuxLib::CJuxRuntime::GetCurrentUser(), specification};
    Outcome outcome;
    outcome.result = Call("OVTMOSK@1.1001:AttrTimePhraseSet", arguments);
    CJuxAggregate back;
    EXPECT_EQ(back.Assign(arguments[1]), S_OK);
    CJuxAggregate given;
    EXPECT_EQ(given.Assign(specification), S_OK);
    // Compares whole aggregates, so a change to the text, the mode or the range counts as written.
    // A call that wrote back equal values would not.
    outcome.written = !(back == given);
    outcome.text = JuxLib::CJuxString::GetChars(AggregateGetString_timetext(back));
    outcome.mode = AggregateGetEnum_timetextmode(back).ToInteger();
    CJuxAggregate range;
    // When no range can be read, both bounds stay nullopt, which is what the test of an empty
    // token list looks for.
    if (SUCCEEDED(range.Assign(back.GetAttributeValue(*JuxRef_timerange(), 0)))) {
      const CJuxValue first = range.GetAttributeValue(Model("JUX.1.1001.1.87806"), 0);
      const CJuxValue second = range.GetAttributeValue(Model("JUX.1.1001.1.87807"), 0);
      // The value count is checked because ToInteger alone would not tell an unset bound from a
      // number.
      if (first.GetValueCount() == 1) outcome.first = first.ToInteger();
      if (second.GetValueCount() == 1) outcome.second = second.ToInteger();
    }
    if (FAILED(outcome.result)) {
      // Read straight after the call's outcome is known, and only for a failure, so `error` stays
      // empty on success.
      outcome.error =
          JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(outcome.result));
    }
    return outcome;
  }

  Outcome Set(const std::vector<Token>& tokens) { return Set(Specification(tokens)); }
};

// These are the raw numbers put into the token aggregates. kFrom needs kTo as the next token and
// kWithinFrom needs kWithinTo; the two pairs cannot be mixed.
constexpr std::int64_t kValue = 0, kFrom = 1, kTo = 2, kAbout = 3, kWithin = 10, kWithinFrom = 11,
                       kWithinTo = 12;
// These repeat the numbers of the table in timenumpart.h and have to change together with it.
constexpr std::int64_t kDay = 1, kMonth = 2, kYear = 3, kCentury = 101, kFirstHalf = 102,
                       kSecondHalf = 103;
const std::string kError = "The time phrase cannot be read: ";

// Bounds are integers of the form year * 10000 + month * 100 + day. Before the era only the year's
// share is negative: 1 January of year -100 is -1000000 + 101 = -999899, and 31 December of year
// -1 is -10000 + 1231 = -8769. This keeps dates in order across the era.
TEST_F(TimePhraseTest, PartsGiveTheirTextAndTheRangeOfTheirDates) {
  const struct {
    const char* name;
    // Token order is not always text order: "about 1900" comes third but is written first. A
    // secondary part goes to the primary part that contains it, and to the last one otherwise, as
    // 2100 does after century 20.
    std::vector<Token> tokens;
    std::string text;
    std::int64_t first;
    // The end of the whole phrase, secondary parts included: century 20 with "within 2100" ends at
    // 21001231, not at 19991231.
    std::int64_t second;
  } cases[] = {
      {"1900 to 1950",
       {{kFrom, kYear, 1900}, {kTo, kYear, 1950}},
       "1900 - 1950",
       19000101,
       19501231},
      {"a day", {{kValue, kDay, 2024, 3, 7}}, "2024/3/7", 20240307, 20240307},
      {"a month", {{kValue, kMonth, 2024, 2}}, "2024/2", 20240201, 20240229},
      {"a Julian leap day", {{kValue, kDay, 1700, 2, 29}}, "1700/2/29", 17000229, 17000229},
      {"before the change", {{kValue, kDay, 1752, 9, 2}}, "1752/9/2", 17520902, 17520902},
      {"after the change", {{kValue, kDay, 1752, 9, 14}}, "1752/9/14", 17520914, 17520914},
      {"century 20", {{kValue, kCentury, 20}}, "century 20", 19000101, 19991231},
      {"its first half",
       {{kValue, kFirstHalf, 20}},
       "first half of century 20",
       19000101,
       19491231},
      {"its second half",
       {{kValue, kSecondHalf, 20}},
       "second half of century 20",
       19500101,
       19991231},
      {"century -1",
       {{kValue, kCentury, -1}},
       "century 1 BC",
       -100 * 10000 + 101,
       -1 * 10000 + 1231},
      {"its first half",
       {{kValue, kFirstHalf, -1}},
       "first half of century 1 BC",
       -100 * 10000 + 101,
       -51 * 10000 + 1231},
      {"its second half",
       {{kValue, kSecondHalf, -1}},
       "second half of century 1 BC",
       -50 * 10000 + 101,
       -1 * 10000 + 1231},
      // A range ends where its end value ends alone, before the era too.
      {"to the second half of century -1",
       {{kFrom, kYear, -150}, {kTo, kSecondHalf, -1}},
       "150 BC - second half of century 1 BC",
       -150 * 10000 + 101,
       -1 * 10000 + 1231},
      {"to the first half of century -1",
       {{kFrom, kYear, -150}, {kTo, kFirstHalf, -1}},
       "150 BC - first half of century 1 BC",
       -150 * 10000 + 101,
       -51 * 10000 + 1231},
      {"the era suffix", {{kValue, kYear, -44}}, "44 BC", -44 * 10000 + 101, -44 * 10000 + 1231},
      {"equal parts reduced, the last stays",
       {{kValue, kYear, 1900},
        {kFrom, kDay, 1900, 1, 1},
        {kTo, kDay, 1900, 12, 31},
        {kValue, kYear, 1900}},
       "1900",
       19000101,
       19001231},
      {"the prefix first, the secondary parts inside their primary part or the last",
       {{kValue, kCentury, 20},
        {kWithin, kYear, 1950},
        {kAbout, kYear, 1900},
        {kWithin, kYear, 2100},
        {kWithinFrom, kYear, 1900},
        {kWithinTo, kYear, 1900}},
       "about 1900 (within 1900 - 1900), century 20 (within 1950, 2100)",
       19000101,
       21001231},
      {"secondary parts alone", {{kWithin, kYear, 1950}}, "1950", 19500101, 19501231},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Set(c.tokens);
    // ASSERT leaves the whole test at the first case that fails to set, so the cases after it do
    // not run; the trace names the case.
    ASSERT_EQ(outcome.result, S_OK) << outcome.error;
    EXPECT_EQ(outcome.text, c.text);
    // No mode was given, so 2 is the mode the call itself stores along with a generated text.
    EXPECT_EQ(outcome.mode, 2);
    // An unset bound fails this comparison, since an empty optional equals no number.
    EXPECT_EQ(outcome.first, c.first);
    EXPECT_EQ(outcome.second, c.second);
  }
}

// Token places in the errors count from 1. A lone end at token 3 is reported although token 1
// already holds a bad date, because pairing errors replace earlier ones. Two cases probe the year
// limit from different sides: 2^40 is itself past 32 bits, while century 30000000 fits and only
// its years, from 2999999900 on, do not. 5 September 1752 falls in the gap between the 2nd and the
// 14th.
TEST_F(TimePhraseTest, ABrokenTokenListNamesItsPlaceAndWritesNothing) {
  const struct {
    const char* name;
    std::vector<Token> tokens;
    std::string error;
  } cases[] = {
      {"a start whose partner is no end",
       {{kFrom, kYear, 1900}, {kWithinTo, kYear, 1950}},
       "\"from\" without \"to\" at token 1"},
      {"a start at the end",
       {{kValue, kYear, 1900}, {kWithinFrom, kYear, 1950}},
       "\"within from\" without \"within to\" at token 2"},
      {"a range start at the end", {{kFrom, kYear, 1900}}, "\"from\" without \"to\" at token 1"},
      {"a lone end after an earlier error",
       {{kValue, kDay, 1900, 2, 29}, {kValue, kYear, 2000}, {kTo, kYear, 1950}},
       "\"to\" without \"from\" at token 3"},
      {"29 February 1900",
       {{kValue, kDay, 1900, 2, 29}},
       "the value [1900, 2, 29] of token 1 is no date"},
      {"5 September 1752",
       {{kValue, kYear, 2000}, {kValue, kDay, 1752, 9, 5}},
       "the value [1752, 9, 5] of token 2 is no date"},
      {"month 13", {{kValue, kMonth, 2024, 13}}, "the value [2024, 13] of token 1 is no date"},
      {"century 0", {{kValue, kCentury, 0}}, "the value [0] of token 1 is no date"},
      {"its first half", {{kValue, kFirstHalf, 0}}, "the value [0] of token 1 is no date"},
      {"its second half", {{kValue, kSecondHalf, 0}}, "the value [0] of token 1 is no date"},
      {"a reversed range",
       {{kFrom, kYear, 1950}, {kTo, kYear, 1900}},
       "the range [1950] - [1900] of the tokens 1 and 2 is no period"},
      {"value kind 0", {{kValue, 0, 1900}}, "the value [1900] of token 1 is no date"},
      {"value kind 104", {{kValue, 104, 19}}, "the value [19] of token 1 is no date"},
      {"the year 2^40",
       {{kValue, kYear, std::int64_t{1} << 40}},
       "the value [1099511627776] of token 1 is no date"},
      {"a century past every 32-bit year",
       {{kValue, kCentury, 30000000}},
       "the value [30000000] of token 1 is no date"},
      {"a day without its month",
       {{kValue, kDay, 1999, std::nullopt, 17}},
       "the value [1999, ?, 17] of token 1 is no date"},
      {"a month without its year",
       {{kValue, kMonth, std::nullopt, 13}},
       "the value [?, 13] of token 1 is no date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Set(c.tokens);
    EXPECT_TRUE(FAILED(outcome.result));
    EXPECT_EQ(outcome.error, kError + c.error);
    // Covers the old range as well: a failed call may not even clear it.
    EXPECT_FALSE(outcome.written);
  }
}

TEST_F(TimePhraseTest, AUsersOwnTextStaysAndAnEmptyListEmptiesTheRange) {
  const std::vector<Token> century = {{kValue, kCentury, 20}};
  // Mode 1 marks the text as the user's own, so only the range is derived from the tokens.
  Outcome own = Set(Specification(century, "The last century", 1));
  EXPECT_EQ(own.result, S_OK);
  EXPECT_EQ(own.text, "The last century");
  EXPECT_EQ(own.mode, 1);
  EXPECT_EQ(own.first, 19000101) << "the range follows the tokens all the same";
  // Mode 2 marks the text as generated, so the outdated "century 19" is replaced by the text of
  // the tokens.
  Outcome generated = Set(Specification(century, "century 19", 2));
  EXPECT_EQ(generated.text, "century 20");
  Outcome empty = Set(Specification({}, "Some time", 1));
  EXPECT_EQ(empty.result, S_OK);
  // Text and mode are unchanged here, so the difference found is the removal of the old range.
  EXPECT_TRUE(empty.written);
  EXPECT_EQ(empty.text, "Some time");
  EXPECT_EQ(empty.mode, 1);
  EXPECT_EQ(empty.first, std::nullopt);
}

// Memory that runs out while parts are made fails the parse, which
// returns what it made to its lists (mend: the part was skipped, success
// reported).
TEST_F(TimePhraseTest, APartThatCannotBeMadeFailsTheParse) {
  // The kind stays 0, a plain value, so the part goes to the primary list.
  TimeToken year;
  year.value_kind = kYear;
  year.number = 1900;
  year.has_number = true;
  const std::vector<TimeToken> tokens = {year, year};
  MoskFormatting::TimePartLists lists;
  std::string error_text;
  {
    // The shortage lasts only for this block; the second parse has to run with memory available
    // again.
    WytGuiBase::ParticleShortage shortage;
    EXPECT_EQ(MoskFormatting::ParseTimeTokens(kernel_, tokens, lists, error_text), E_OUTOFMEMORY);
  }
  EXPECT_EQ(lists.primary.GetCount(), 0u);
  // Uses the same lists again. The count of 2 below relies on the failed parse having added
  // nothing, and shows that the parser keeps equal parts apart.
  EXPECT_EQ(MoskFormatting::ParseTimeTokens(kernel_, tokens, lists, error_text), S_OK);
  EXPECT_EQ(lists.primary.GetCount(), 2u);
}

// Every day of 1600 to 2100 is a calendar day exactly when cal(1) shows it
// (the Julian calendar up to September 1752).
TEST(CalendarDateTest, DaysAreThoseCalShows) {
  // The C locale fixes the language of the headings, which the search for "Su Mo Tu" depends on.
  FILE* pipe = popen("for y in $(seq 1600 2100); do LC_ALL=C cal $y; done", "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> lines;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) lines.emplace_back(line);
  // The loop's status is that of its last command, so a missing cal program ends the test here.
  ASSERT_EQ(pclose(pipe), 0);
  std::int32_t year = 1599;
  int quarter = 0;
  int checked_months = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // This heading appears once for each row of three months, so four of them make a year.
    // Counting from 1599, the first one found moves to 1600.
    if (lines[i].find("Su Mo Tu") == std::string::npos) continue;
    if (quarter % 4 == 0) ++year;
    std::set<int> shown[3];
    // A month spreads over at most six weeks, so the six lines below the heading hold all its
    // days.
    for (std::size_t week = i + 1; week < i + 7 && week < lines.size(); ++week) {
      for (int column = 0; column < 3; ++column) {
        // Each month takes 20 characters and a gap of two, so the columns start at 0, 22 and 44.
        const std::size_t from = static_cast<std::size_t>(column) * 22;
        // A line may end before a later column begins, and substr throws when its start lies past
        // the end.
        if (from >= lines[week].size()) continue;
        std::istringstream days(lines[week].substr(from, 20));
        for (int day = 0; days >> day;) shown[column].insert(day);
      }
    }
    for (int column = 0; column < 3; ++column) {
      // For quarter 5 and column 1 this gives 5 % 4 * 3 + 1 + 1 = 5, which is May of the second
      // year.
      const int month = quarter % 4 * 3 + column + 1;
      for (int day = 1; day <= 31; ++day) {
        // Tests both directions: days that cal shows must be accepted, and those it leaves out,
        // such as 31 April or 3 September 1752, must be refused.
        EXPECT_EQ(MoskFormatting::IsCalendarDate(year, month, day), shown[column].count(day) == 1)
            << year << "-" << month << "-" << day;
      }
      ++checked_months;
    }
    ++quarter;
  }
  // Without this count, output in another layout would match no heading and the test would pass
  // with nothing compared.
  EXPECT_EQ(checked_months, 501 * 12);
}

}  // namespace
