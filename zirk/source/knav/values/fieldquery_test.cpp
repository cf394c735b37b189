// The search read-back of the value controls: what the posted operator and
// values of each kind of field give as condition, and what they refuse.
#include "h/testdata/telemetryjournal.h"
#include "query/querycondition.h"
#include "values/testdata/fieldsite.h"
#include "values/xmlcurr.h"
#include "values/xmldatetime.h"
#include "values/xmlmlname.h"
#include "values/xmlphone.h"
#include "values/xmlresearch.h"
#include "values/xmltimespan.h"
#include "values/xmltimestamp.h"
#include "values/xmlurlnav.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using knav_testing::FieldModel;
using Posted = std::vector<std::pair<std::string, std::string>>;

// A reading: its result and the condition, "kept" when the control left
// the text the engine passed.
struct Reading {
  HRESULT result;
  std::string condition;

  // Both members count, so an expected refusal also demands an untouched text, and a success code
  // other than S_OK differs from what Built gives.
  friend bool operator==(const Reading&, const Reading&) = default;
  // Called by the test framework when a comparison fails. The stream goes back to decimal after
  // the result, so that numbers printed later in the same message are not in hex.
  friend std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << std::hex << r.result << std::dec << " [" << r.condition << "]";
  }
};

// A refusal has two halves: the error code, and the text that Read put into the query beforehand.
// A control that wrote part of a condition before failing would not compare equal.
Reading Refused() { return {knav_testing::RefusedCode(), "kept"}; }
// Built("") means that the control succeeded and cleared the text; Built("kept") means that it
// succeeded and wrote nothing. The tables below tell the two apart on purpose.
Reading Built(std::string condition) { return {S_OK, std::move(condition)}; }

class FieldQueryTest : public knav_testing::FieldTest {
 protected:
  // Takes any control pointer with a ReadQuery of this shape, so the generic field and the special
  // controls share one path. The argument text is the value of the input called name, current the
  // condition so far. "2" is the input of the first value; tests that choose an operator through
  // text pass "1" instead.
  template <class Pointer>
  Reading Read(const Pointer& control, const Posted& posted, const char* text = "",
               const char* current = "", const char* name = "2") {
    // The whole list is replaced, so no entry of an earlier case is left for this one.
    site->posted = posted;
    WytGuiBase::AnsiStr query("kept");
    const HRESULT result = control->ReadQuery(text, current, &query, name);
    return {result, std::string(query.View())};
  }
  // The field is obtained before Read stores the posted entries, so it is the ReadQuery call that
  // has to look them up.
  Reading ReadField(JuxLib::ObjectId definition, const Posted& posted, const char* text = "",
                    const char* current = "", const char* name = "2") {
    return Read(Field(definition), posted, text, current, name);
  }
};

// In the posted entries "1" is the operator, "2" and "3" are values and "0" is an object's
// address. If a name comes twice the last one wins: "a" and then "b" under "2" give "b". A string
// without an operator gives an empty condition, whereas a number without one is compared for
// equality and a yes/no value becomes "$" or "NOT $". Operator 3 needs no value and ignores a
// posted one.
TEST_F(FieldQueryTest, TheGenericFieldReadsEachKind) {
  // Object conditions compare this quoted address, not the person's name. An address that names no
  // object is refused.
  const std::string anna = "JUX.1.610.1.30";
  const struct {
    JuxLib::ObjectId definition;
    Posted posted;
    const char* text;
    Reading expected;
    // The number rows take their operator from this condition. With "$ >= 1 AND $ <= 2" a 3 posted
    // as "2" replaces the lower bound alone and gives "$ >= 3 AND $ <= 2"; the bounds are not put
    // in order. A bound posted empty is dropped, and if both are, the condition is empty.
    const char* current = "";
  } cases[] = {
      {FieldModel::kTitle, {{"1", "1"}, {"2", "abc*"}}, "", Built(R"($ LIKE "abc%")")},
      {FieldModel::kTitle, {{"1", "1"}, {"2", ""}}, "", Built("")},
      {FieldModel::kTitle, {{"1", "3"}, {"2", ""}}, "", Built("$ IS NOT NULL")},
      {FieldModel::kTitle, {{"2", "a"}, {"2", "b"}, {"1", "2"}}, "", Built(R"($ <> "b")")},
      {FieldModel::kTitle, {{"12", "2"}, {"3", "x"}, {"2", "b"}}, "", Built(R"($ <> "b")")},
      {FieldModel::kTitle, {{"2", "b"}}, "", Built("")},
      // The field's own input alone, from a client without operator list.
      {FieldModel::kTitle, {{"", "b*"}}, "", Built(R"($ LIKE "b%")")},
      {FieldModel::kTitle, {{"", "b"}, {"1", "2"}}, "", Built(R"($ <> "b")")},
      // The declared length bounds the text; 0 or none allows 254.
      {FieldModel::kHeading,
       {{"1", "1"}, {"2", std::string(40, 'x')}},
       "",
       Built("$ = \"" + std::string(40, 'x') + "\"")},
      {FieldModel::kHeading, {{"1", "1"}, {"2", std::string(41, 'x')}}, "", Refused()},
      {FieldModel::kTitle,
       {{"1", "1"}, {"2", std::string(254, 'x')}},
       "",
       Built("$ = \"" + std::string(254, 'x') + "\"")},
      {FieldModel::kTitle, {{"1", "1"}, {"2", std::string(255, 'x')}}, "", Refused()},
      // A value after a refused one is not read, nor built.
      {FieldModel::kCode, {{"2", std::string(11, 'x')}, {"1", "x"}}, "", Refused()},
      {FieldModel::kApproved, {{"2", "1"}}, "", Built("$")},
      {FieldModel::kApproved, {{"2", "0"}}, "", Built("NOT $")},
      {FieldModel::kApproved, {{"1", "3"}, {"2", "0"}}, "", Built("$ IS NOT NULL")},
      {FieldModel::kApproved, {{"2", "true"}}, "", Refused()},
      {FieldModel::kState, {{"1", "1"}, {"2", "3"}}, "", Built("$ = 3")},
      {FieldModel::kState, {{"1", "2"}, {"2", "3"}}, "", Built("$ <> 3")},
      {FieldModel::kState, {{"1", "8"}, {"2", "3"}}, "", Built("")},
      {FieldModel::kState, {{"1", "1"}, {"2", "x"}}, "", Refused()},
      {FieldModel::kCount, {{"2", "7"}}, "", Built("$ = 7")},
      {FieldModel::kCount, {{"2", ""}, {"3", "9"}}, "", Built("$ <= 9"), "$ >= 1 AND $ <= 2"},
      {FieldModel::kCount, {{"2", ""}, {"3", ""}}, "", Built(""), "$ >= 1 AND $ <= 2"},
      {FieldModel::kCount, {{"2", "3"}}, "", Built("$ >= 3 AND $ <= 2"), "$ >= 1 AND $ <= 2"},
      {FieldModel::kCount, {{"2", "1x"}}, "", Refused()},
      {FieldModel::kFile, {{"2", "ignored"}}, "brown fox", Built(R"($ CONTAINS "brown fox")")},
      {FieldModel::kFile, {}, "", Built("kept")},
      {FieldModel::kAuthor, {{"1", "1"}, {"0", anna}}, "", Built("$ = \"" + anna + "\"")},
      {FieldModel::kAuthor, {{"1", "2"}, {"0", anna}}, "", Built("$ <> \"" + anna + "\"")},
      {FieldModel::kAuthor, {{"1", "4"}}, "", Built("$ IS NULL")},
      {FieldModel::kAuthor, {{"1", "1"}, {"0", "JUX.1.610.1.9999"}}, "", Refused()},
  };
  for (const auto& c : cases) {
    // The reference points into the array, so its distance from the start is the row number. The
    // file row without posted entries needs the check for empty, because back() on an empty vector
    // is undefined.
    EXPECT_EQ(ReadField(c.definition, c.posted, c.text, c.current), c.expected)
        << &c - cases << " " << (c.posted.empty() ? "" : c.posted.back().second);
  }
}

// Neither 0, 17, a letter nor an empty text is an operator. The condition must stay as it was, and
// the journal must quote the text exactly as it was sent, even when there is nothing between the
// quotes.
TEST_F(FieldQueryTest, AnOperatorThatIsNoCodeIsReportedWithItsText) {
  TelemetryJournal journal;
  for (const JuxLib::ObjectId definition :
       {FieldModel::kTitle, FieldModel::kState, FieldModel::kAuthor, FieldModel::kCount}) {
    for (const char* text : {"0", "17", "x", ""}) {
      // The number field gets its operator as the text of input "1", together with a condition to
      // change; the other kinds find it among the posted entries.
      const Reading reading = definition == FieldModel::kCount
                                  ? ReadField(definition, {}, text, "$ = 5", "1")
                                  : ReadField(definition, {{"1", text}, {"2", "3"}});
      EXPECT_TRUE(FAILED(reading.result)) << text;
      EXPECT_EQ(reading.condition, "kept") << text;
      const auto events = journal.Lines("APMEventParam");
      ASSERT_FALSE(events.empty());
      // One journal serves all the readings of this test, so the newest entry is the one that
      // belongs to this reading.
      EXPECT_EQ(events.back()["params"][1].get<std::string>(),
                std::string("cannot read query range value \"") + text + "\"");
    }
  }
}

// The old value moves into the new operator, and a missing one becomes zero in the field's own
// notation. Operator 7 on "$ = 5" gives "$ >= 5 AND $ <= 0", and for the decimal field the zero is
// written 0.0. Going from a range to operator 2 keeps the lower value 1 and drops the 9. Operator
// 9 leaves an empty condition.
TEST_F(FieldQueryTest, ChoosingAnOperatorKeepsTheValuesOfTheCondition) {
  const struct {
    JuxLib::ObjectId definition;
    const char* current;
    const char* op;
    const char* condition;
  } cases[] = {
      {FieldModel::kCount, "$ = 5", "7", "$ >= 5 AND $ <= 0"},
      {FieldModel::kPrice, "$ = 2.5", "7", "$ >= 2.5 AND $ <= 0.0"},
      {FieldModel::kCount, "", "6", "$ <= 0"},
      {FieldModel::kCount, "$ >= 1 AND $ <= 9", "2", "$ <> 1"},
      {FieldModel::kCount, "$ = 5", "9", ""},
  };
  for (const auto& c : cases) {
    // The name "1" says that the operator's input is being read, so the 99 posted as "2" must not
    // show up in any result.
    EXPECT_EQ(ReadField(c.definition, {{"2", "99"}}, c.op, c.current, "1"), Built(c.condition))
        << c.current << " " << c.op;
  }
  // A current condition that the number field cannot parse fails the call instead of being
  // replaced by a fresh one.
  EXPECT_TRUE(FAILED(ReadField(FieldModel::kCount, {}, "1", "$ LIKE 'x'", "1").result));
}

// The refusal happens between the two records, so the second one must be sent on the error path
// too. Callers that pair them would otherwise be left with an open beginning.
TEST_F(FieldQueryTest, TheGenericFieldSendsBeginAndEndAlsoAfterAFailure) {
  TelemetryJournal journal;
  EXPECT_EQ(ReadField(FieldModel::kApproved, {{"2", "true"}}), Refused());
  std::vector<std::pair<std::string, int>> events;
  for (const auto& line : journal.Lines()) {
    // Lines without a kind are passed over before their other entries are looked at.
    if (line.contains("kind") && line["event"] == 405) {
      events.emplace_back(line["call"].get<std::string>(), line["kind"].get<int>());
    }
  }
  // Comparing the whole list also fixes the order and rules out a second beginning or end.
  EXPECT_EQ(events,
            (std::vector<std::pair<std::string, int>>{{"APMEventStr", 1}, {"APMEvent", 2}}));
}

TEST_F(FieldQueryTest, TheLinkControlReadsStringsOfAtMost254Characters) {
  const std::string longest(254, 'x');
  // The declared 300 characters do not widen the link.
  EXPECT_EQ(Read(Bound<CXMLURLNav>(FieldModel::kNote), {{"1", "1"}, {"2", longest}}),
            Built("$ = \"" + longest + "\""));
  // One character more is refused as a whole; the text is not cut to 254.
  EXPECT_EQ(Read(Bound<CXMLURLNav>(FieldModel::kNote), {{"1", "1"}, {"2", longest + "x"}}),
            Refused());
}

TEST_F(FieldQueryTest, TheTimeControlsSumTheirUnitsAndReadTimesOfDay) {
  // The part after the underscore picks the unit and the units are added up in seconds: one day
  // and two hours are 86400 + 7200 = 93600. The tail 5 counts as hours like the tail 1, so 3600 +
  // 7200 = 10800. 30000 days give 2592000000, more than a signed 32-bit number holds, so the sum
  // needs a wider type. A value without a unit adds no condition.
  const struct {
    Posted posted;
    const char* current;
    Reading expected;
  } spans[] = {
      {{{"2_0", "1"}, {"2_1", "2"}}, "$ >= 0", Built("$ >= 93600")},
      {{{"2_1", "1"}, {"2_5", "2"}}, "", Built("$ = 10800")},
      {{{"2_0", ""}, {"3_2", "1"}}, "$ >= 1 AND $ <= 2", Built("$ <= 60")},
      {{{"2_0", "30000"}}, "", Built("$ = 2592000000")},
      {{{"2_0", "x"}}, "", Refused()},
      {{{"2", "5"}}, "", Built("")},
  };
  for (const auto& c : spans) {
    EXPECT_EQ(Read(Bound<CXMLTimeSpan>(FieldModel::kCount), c.posted, "", c.current), c.expected)
        << c.posted.front().first << " " << c.posted.front().second;
  }
  // A time of day becomes the seconds since midnight: 9:30 is 9 * 3600 + 30 * 60 = 34200, and the
  // last second of the day is 86399. A bare hour is enough, but hour 25 is refused.
  const struct {
    Posted posted;
    const char* current;
    Reading expected;
  } stamps[] = {
      {{{"2", "9"}}, "", Built("$ = 32400")},
      {{{"2", "9:30"}, {"3", "23:59:59"}}, "$ >= 1 AND $ <= 2", Built("$ >= 34200 AND $ <= 86399")},
      {{{"2", ""}, {"3", "10"}}, "$ >= 1 AND $ <= 2", Built("$ <= 36000")},
      {{{"2", "25:00"}}, "", Refused()},
  };
  for (const auto& c : stamps) {
    EXPECT_EQ(Read(Bound<CXMLTimeStamp>(FieldModel::kCount), c.posted, "", c.current), c.expected)
        << c.posted.front().second;
  }
}

TEST_F(FieldQueryTest, TheDateTimeControlSearchesWholeDaysForADateWithoutTime) {
  // The first and the last second of the day. A date without a time stands for everything from one
  // to the other, both included.
  const std::string day = "2024-05-01 00:00:00";
  const std::string end = "2024-05-01 23:59:59";
  // The tail 1 is the date and 2 the time. Without a time, equality becomes a range over the day,
  // inequality lies outside it, "from" takes the day's start and "to" its end. Operators 3 and 4
  // use no date, yet an unreadable one is still refused. Operator 7 with a single date shrinks to
  // that one bound, and without dates to an empty condition.
  const struct {
    Posted posted;
    Reading expected;
  } cases[] = {
      {{{"1", "1"}, {"2_1", "01.05.2024"}, {"2_2", "10:00"}}, Built("$ = 2024-05-01 10:00:00")},
      {{{"1", "1"}, {"2_1", "01.05.2024"}}, Built("($ >= " + day + " AND $ <= " + end + ")")},
      {{{"1", "2"}, {"2_1", "01.05.2024"}}, Built("($ < " + day + " OR $ > " + end + ")")},
      {{{"1", "2"}, {"2_1", "01.05.2024"}, {"2_2", "10:00"}}, Built("$ <> 2024-05-01 10:00:00")},
      {{{"1", "3"}}, Built("$ IS NOT NULL ")},
      {{{"1", "4"}, {"2_1", "01.05.2024"}}, Built("$ IS NULL ")},
      {{{"1", "3"}, {"2_1", "31.13."}}, Refused()},
      {{{"1", "5"}, {"2_1", "01.05.2024"}}, Built("$ >= " + day)},
      {{{"1", "6"}, {"2_1", "01.05.2024"}}, Built("$ <= " + end)},
      {{{"1", "6"}, {"2_1", "01.05.2024"}, {"2_2", "10:00"}}, Built("$ <= 2024-05-01 10:00:00")},
      {{{"1", "7"}, {"2_1", "01.05.2024"}, {"3_1", "03.05.2024"}},
       Built("$ >= " + day + " AND $ <= 2024-05-03 23:59:59")},
      {{{"1", "7"}, {"3_1", "03.05.2024"}}, Built("$ <= 2024-05-03 23:59:59")},
      {{{"1", "7"}, {"2_1", "01.05.2024"}}, Built("$ >= " + day)},
      {{{"1", "7"}}, Built("")},
      {{{"1", "1"}}, Built("")},
      {{{"1", "1"}, {"2_1", "30.02.2024"}}, Refused()},
      {{{"1", "1"}, {"2_1", "31.13."}}, Refused()},
      {{{"1", "1"}, {"2_1", "2024-02-30"}}, Refused()},
      {{{"1", "1"}, {"2_1", "01.05.2024"}, {"2_2", "25:00"}}, Refused()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(Bound<CXMLDateTime>(FieldModel::kWhen), c.posted), c.expected) << &c - cases;
  }
}

// What the date-time field files reads back through the grammar as the
// operator the user chose, whole days folded again.
TEST_F(FieldQueryTest, TheDateTimeControlsConditionsReadBackAsTheirOperator) {
  const struct {
    Posted posted;
    QueryOperator op;
    // The text of the first value after parsing. For operator 6 this is the end of the day, since
    // "to" has no other value.
    const char* first;
  } cases[] = {
      {{{"1", "1"}, {"2_1", "01.05.2024"}}, kQueryEqual, "2024-05-01 00:00:00"},
      {{{"1", "2"}, {"2_1", "01.05.2024"}}, kQueryNotEqual, "2024-05-01 00:00:00"},
      {{{"1", "1"}, {"2_1", "01.05.2024"}, {"2_2", "10:00"}}, kQueryEqual, "2024-05-01 10:00:00"},
      {{{"1", "5"}, {"2_1", "01.05.2024"}}, kQueryFrom, "2024-05-01 00:00:00"},
      {{{"1", "6"}, {"2_1", "01.05.2024"}}, kQueryTo, "2024-05-01 23:59:59"},
      {{{"1", "7"}, {"2_1", "01.05.2024"}, {"3_1", "03.05.2024"}},
       kQueryBetween,
       "2024-05-01 00:00:00"},
  };
  for (const auto& c : cases) {
    const Reading built = Read(Bound<CXMLDateTime>(FieldModel::kWhen), c.posted);
    // Stops here on failure, because the query would still hold "kept", which is no condition to
    // parse.
    ASSERT_EQ(built.result, S_OK) << &c - cases;
    QueryCondition read;
    // The parser learns the kind from the condition it fills, so this has to be set before the
    // call.
    read.kind = QS_DATETIME;
    ASSERT_EQ(ParseNumberCondition(read, WytGuiBase::AnsiStr(built.condition)), S_OK)
        << built.condition;
    // The range that was built for a whole day must come back as equality with the day's start,
    // not as a range. Otherwise the form would show another operator than the one the user picked.
    EXPECT_EQ(read.op, c.op) << built.condition;
    EXPECT_EQ(JuxLib::CJuxString::ConvertToString(read.value1), c.first) << built.condition;
  }
}

TEST_F(FieldQueryTest, TheCurrencyControlReadsItsFourEntries) {
  TelemetryJournal journal;
  // "2_v" is the currency, "1" the operator, "2" and "3" are amounts. Currency and amount are
  // joined for operator 1, while operator 2 leaves the amount's condition alone. Without a usable
  // operator the currency stands by itself. The currency is written as a bare number and amounts
  // are quoted, but both must be numeric or the reading is refused.
  const struct {
    Posted posted;
    Reading expected;
  } cases[] = {
      {{}, Built("")},
      {{{"2_v", "978"}, {"1", "1"}, {"2", "100"}},
       Built(R"($.JUXSYSTEM@1.1:currsymbol = 978 AND $.JUXSYSTEM@1.1:currvalue = "100")")},
      {{{"1", "7"}, {"2", "10"}, {"3", "20"}},
       Built(R"($.JUXSYSTEM@1.1:currvalue >= "10" AND $.JUXSYSTEM@1.1:currvalue <= "20")")},
      {{{"2_v", "978"}, {"1", "2"}, {"2", "5"}}, Built(R"($.JUXSYSTEM@1.1:currvalue <> "5")")},
      {{{"2_v", "978"}}, Built("$.JUXSYSTEM@1.1:currsymbol = 978")},
      {{{"2_v", "978"}, {"1", "8"}, {"2", "5"}}, Built("$.JUXSYSTEM@1.1:currsymbol = 978")},
      {{{"1", "7"}, {"3", "20"}}, Built(R"($.JUXSYSTEM@1.1:currvalue <= "20")")},
      {{{"1", "1"}, {"2", "abc"}}, Refused()},
      {{{"2_v", "euro"}, {"1", "1"}, {"2", "1"}}, Refused()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(Bound<CXMLCurr>(FieldModel::kPrice), c.posted), c.expected) << &c - cases;
  }
  // A name that is empty or none of the four fails the whole reading, even beside a valid entry,
  // and the message quotes the unexpected name.
  const struct {
    Posted posted;
    const char* message;
  } misnamed[] = {
      {{{"", "1"}}, "currency parts miss idtail"},
      {{{"1", "1"}, {"4", "1"}}, "currency parts have an unexpected idtail \"4\""},
  };
  for (const auto& c : misnamed) {
    const Reading reading = Read(Bound<CXMLCurr>(FieldModel::kPrice), c.posted);
    EXPECT_TRUE(FAILED(reading.result)) << c.message;
    EXPECT_EQ(reading.condition, "kept");
    const auto events = journal.Lines("APMEventParam");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["params"][1].get<std::string>(), c.message);
  }
}

TEST_F(FieldQueryTest, ThePhoneSearchesTheComposedNumber) {
  // The three parts are put together as "+49 (30) 1234" and compared for equality. A star,
  // underscore or question mark in them switches to LIKE and is passed on as typed, unlike in the
  // title field, where the star becomes a percent sign. With no known part posted the old
  // condition stays.
  const struct {
    Posted posted;
    Reading expected;
  } cases[] = {
      {{}, Built("kept")},
      {{{"1", "49"}, {"2", "30"}, {"3", "1234"}}, Built(R"($ = "+49 (30) 1234")")},
      {{{"3", "12*"}}, Built(R"($ LIKE "12*")")},
      {{{"3", "1_3"}}, Built(R"($ LIKE "1_3")")},
      {{{"3", "1?3"}}, Built(R"($ LIKE "1?3")")},
      {{{"9", "1"}}, Built("kept")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(Bound<CXMLPhone>(FieldModel::kPhone), c.posted), c.expected) << &c - cases;
  }
}

TEST_F(FieldQueryTest, TheResearchFieldSearchesTheContentUnlessAskedOtherwise) {
  // An entry named exactly "b" is the switch: missing means the content alone, "1" the content and
  // the field, empty or "0" the field alone. Other names, such as "bb" or "B", carry the search
  // text, and the last one wins. A switch without a text changes nothing.
  const struct {
    Posted posted;
    Reading expected;
  } cases[] = {
      {{{"t", "ab*"}}, Built(R"((JUXSYSTEM@1.1:CONTENT LIKE "ab*"))")},
      {{{"t", "ab"}, {"b", "1"}}, Built(R"(($ LIKE "ab" OR JUXSYSTEM@1.1:CONTENT LIKE "ab"))")},
      {{{"t", "ab"}, {"b", ""}}, Built(R"(($ LIKE "ab"))")},
      {{{"t", "ab"}, {"b", "0"}}, Built(R"(($ LIKE "ab"))")},
      {{{"t", "ab"}, {"bb", "cd"}}, Built(R"((JUXSYSTEM@1.1:CONTENT LIKE "cd"))")},
      {{{"t", "ab"}, {"B", "cd"}}, Built(R"((JUXSYSTEM@1.1:CONTENT LIKE "cd"))")},
      {{{"b", "1"}}, Built("kept")},
  };
  for (const auto& c : cases) {
    // Each case gets a new control, which must have its site before the reading, because the
    // posted entries are looked up there.
    const auto research = ComObject<CXMLResearch>::Create();
    ASSERT_EQ(research->SetSite(site->GetUnknown()), S_OK);
    EXPECT_EQ(Read(research, c.posted), c.expected) << &c - cases;
  }
}

}  // namespace
