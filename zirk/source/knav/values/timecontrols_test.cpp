// The time span, time stamp and phone controls: their elements, the split
// and composition of their values, and the posted parts read back.
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "values/retainedinput.h"
#include "values/testdata/fieldsite.h"
#include "values/timespansplit.h"
#include "values/xmlphone.h"
#include "values/xmltimespan.h"
#include "values/xmltimestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

// A blank value is a status value holding OLE_E_BLANK. The tag is tested first, so the result code
// is read only from a status, and an integer 0 does not count as blank.
bool IsBlank(const CJuxValue& value) {
  return value.GetTag() == JuxLib::JuxTag::kStatus && value.GetResult() == OLE_E_BLANK;
}

// Each letter found sets one flag, in whatever order the letters come: "dh" omits days and hours,
// "" omits nothing. The pointer must not be null, since a std::string is built from it.
TimeSpanOmissions Omit(const char* letters) {
  const std::string omit(letters);
  return {.days = omit.find('d') != std::string::npos,
          .hours = omit.find('h') != std::string::npos,
          .minutes = omit.find('m') != std::string::npos,
          .seconds = omit.find('s') != std::string::npos};
}

// Each row gives a span, the omit letters and the exact split. With "dh", 93784 has hours folded
// into minutes: 93784 / 60 is 1563, and 4 seconds are left.
TEST(TimeSpanSplitTest, OmittedUnitsFoldIntoTheNextShownOne) {
  struct Case {
    std::uint64_t span;
    const char* omit;
    TimeSpanParts parts;
  };
  // 93784 is 86400 + 7200 + 180 + 4, so a full split gives 1, 2, 3, 4. In the "s" row the 30
  // seconds stay in the parts although seconds are omitted. The last row is 2^40 + 5, which would
  // come out as 5 seconds if the span were narrowed to 32 bits.
  const Case cases[] = {
      {93784, "", {1, 2, 3, 4}},
      {93784, "d", {0, 26, 3, 4}},
      {3600, "ms", {0, 1, 0, 0}},
      {90, "s", {0, 0, 1, 30}},
      // Hours alone are not omitted while days are shown.
      {93784, "h", {1, 2, 3, 4}},
      {93784, "dh", {0, 0, 1563, 4}},
      {93784, "dhm", {0, 0, 0, 93784}},
      // Nothing smaller shown: the omitted units are filled anyway.
      {93784, "dhms", {0, 26, 3, 4}},
      {3661, "hms", {0, 1, 1, 1}},
      {0, "dhms", {0, 0, 0, 0}},
      // Beyond 32 bits nothing is cut.
      {(1ull << 40) + 5, "", {12725829, 0, 36, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.span) + " omit " + c.omit);
    const TimeSpanParts parts = SplitTimeSpan(c.span, Omit(c.omit));
    EXPECT_EQ(c.parts.days, parts.days);
    EXPECT_EQ(c.parts.hours, parts.hours);
    EXPECT_EQ(c.parts.minutes, parts.minutes);
    EXPECT_EQ(c.parts.seconds, parts.seconds);
  }
}

// The spans of a case file, each line "<span> <omit letters or -> <days>
// <hours> <minutes> <seconds>", as the outside check writes them from
// python3's divmod (values/testdata/timespandivmod.py); skipped without one.
TEST(TimeSpanSplitTest, AgreesWithTheCaseFile) {
  // The variable names the case file, and an ordinary run without it skips the test instead of
  // failing.
  const char* file = std::getenv("OVT_TIMESPAN_CASES");
  if (file == nullptr) GTEST_SKIP() << "no case file";
  std::ifstream in(file);
  // Once a file is named, failing to open it is an error and no longer a reason to skip.
  ASSERT_TRUE(in) << file;
  int count = 0;
  for (std::string line; std::getline(in, line); ++count) {
    std::istringstream fields(line);
    std::uint64_t span = 0;
    std::string omit;
    TimeSpanParts expected;
    fields >> span >> omit >> expected.days >> expected.hours >> expected.minutes >>
        expected.seconds;
    // A "-" stands for no omissions because the stream extraction skips blanks and could not read
    // an empty field.
    const TimeSpanParts parts = SplitTimeSpan(span, Omit(omit == "-" ? "" : omit.c_str()));
    // These checks end the test at the first differing line, with that line as the message.
    ASSERT_EQ(expected.days, parts.days) << line;
    ASSERT_EQ(expected.hours, parts.hours) << line;
    ASSERT_EQ(expected.minutes, parts.minutes) << line;
    ASSERT_EQ(expected.seconds, parts.seconds) << line;
  }
  // An empty file would run no comparison at all, so at least one line must have been read.
  EXPECT_GT(count, 0);
}

// Adds nothing of its own. The site, the bound controls and the written output come from the
// shared fixture, and the tests below get a suite name.
class TimeControlTest : public knav_testing::FieldTest {};

// Numbers and labels are written independently. A label appears for each shown unit, while a unit
// whose number is 0 is left out, so 7200 gives only h="2" beside all four labels. A zero span
// still writes s="0", which keeps it distinct from the blank value, where no number is written.
TEST_F(TimeControlTest, ATimeSpanShowsItsUnitsWithTheirLabels) {
  struct Case {
    const char* option;
    CJuxValue value;
    const char* written;
  };
  const Case cases[] = {
      {nullptr, CJuxInteger::FromInt64(93784),
       "<TimeSpan isedit=\"0\" d=\"1\" h=\"2\" m=\"3\" s=\"4\" sD=\"Days\" sH=\"Hours\" "
       "sM=\"Minutes\" sS=\"Seconds\" id=\"3_0_12\"/>"},
      {"omitdays", CJuxInteger::FromInt64(93784),
       "<TimeSpan isedit=\"0\" h=\"26\" m=\"3\" s=\"4\" sH=\"Hours\" sM=\"Minutes\" "
       "sS=\"Seconds\" id=\"3_0_12\"/>"},
      // No seconds beside a larger unit; a zero span shows its 0.
      {nullptr, CJuxInteger::FromInt64(7200),
       "<TimeSpan isedit=\"0\" h=\"2\" sD=\"Days\" sH=\"Hours\" sM=\"Minutes\" "
       "sS=\"Seconds\" id=\"3_0_12\"/>"},
      {nullptr, CJuxInteger::FromInt64(0),
       "<TimeSpan isedit=\"0\" s=\"0\" sD=\"Days\" sH=\"Hours\" sM=\"Minutes\" "
       "sS=\"Seconds\" id=\"3_0_12\"/>"},
      {nullptr, CJuxValue(),
       "<TimeSpan isedit=\"0\" sD=\"Days\" sH=\"Hours\" sM=\"Minutes\" sS=\"Seconds\" "
       "id=\"3_0_12\"/>"},
      // "omithours" alone while days are shown omits nothing.
      {"omithours", CJuxInteger::FromInt64(3600),
       "<TimeSpan isedit=\"0\" h=\"1\" sD=\"Days\" sH=\"Hours\" sM=\"Minutes\" "
       "sS=\"Seconds\" id=\"3_0_12\"/>"},
  };
  // Each case binds its own control, so an option such as "omitdays" does not reach the next case,
  // which expects the Days label again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    auto span = Bound<CXMLTimeSpan>(FieldModel::kCount);
    if (c.option != nullptr) Option(*span.Get(), c.option, JuxLib::CJuxBoolean::FromBool(true));
    EXPECT_EQ(S_OK, span->ViewValue(&c.value));
    EXPECT_EQ(c.written, Written());
  }
  // Edit mode is checked only for its isedit flag; the units and labels are covered by the view
  // cases above.
  auto span = Bound<CXMLTimeSpan>(FieldModel::kCount);
  const CJuxValue value = CJuxInteger::FromInt64(60);
  EXPECT_EQ(S_OK, span->EditValue(&value, nullptr));
  EXPECT_NE(std::string::npos, Written().find("isedit=\"1\""));
}

// A search over a span or a stamp offers the number operators, and each
// bound of a range is the control's own input.
TEST_F(TimeControlTest, SearchBoundsAreTheControlsOwnInputs) {
  auto span = Bound<CXMLTimeSpan>(FieldModel::kCount);
  const JuxLib::CJuxDictionary range = knav_testing::CommandRequest("CHANGEQR:3");
  EXPECT_EQ(S_OK, span->HandleRequest(&range, nullptr, nullptr));
  const std::string written = Written();
  // Position 0 is required, so nothing may be written ahead of the query term.
  EXPECT_EQ(0u, written.find("<QueryTerm")) << written;
  std::size_t inputs = 0;
  // The search resumes one character after each match, otherwise it would find the same element
  // forever. Two matches are expected, one for each bound of the range.
  for (std::size_t at = written.find("<TimeSpan"); at != std::string::npos;
       at = written.find("<TimeSpan", at + 1)) {
    ++inputs;
  }
  EXPECT_EQ(2u, inputs) << written;
  auto stamp = Bound<CXMLTimeStamp>(FieldModel::kCount);
  const JuxLib::CJuxDictionary menu = knav_testing::CommandRequest("IV_SHOWQR");
  EXPECT_EQ(S_OK, stamp->HandleRequest(&menu, nullptr, nullptr));
  EXPECT_EQ(0u, Written().find("<Menu")) << "the operator menu";
}

// The unit fields arrive one by one, and the result of each read is the starting value of the
// next. Units "0" to "3" are days, hours, minutes and seconds: 1, 2, 3 and 4 add up to 93784. The
// last case, 100000 days and 5 hours, gives 8640018000, which needs more than 32 bits.
TEST_F(TimeControlTest, TimeSpanUnitFieldsSumUp) {
  struct Step {
    const char* unit;
    const char* posted;
  };
  struct Case {
    std::vector<Step> steps;
    CJuxValue expected;
  };
  const Case cases[] = {
      {{{"0", "1"}, {"1", ""}, {"2", ""}, {"3", ""}}, CJuxInteger::FromInt64(86400)},
      {{{"0", ""}, {"1", "2"}, {"2", ""}, {"3", ""}}, CJuxInteger::FromInt64(7200)},
      {{{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}}, CJuxInteger::FromInt64(93784)},
      {{{"0", "100000"}, {"1", "5"}}, CJuxInteger::FromInt64(8640018000)},
  };
  for (const Case& c : cases) {
    auto span = Bound<CXMLTimeSpan>(FieldModel::kCount);
    // The old value 999 must not enter the sum: reading unit "0" starts afresh, even when that
    // field is posted empty.
    CJuxValue value = CJuxInteger::FromInt64(999);
    for (const Step& step : c.steps) {
      CJuxValue next;
      EXPECT_EQ(S_OK, span->ReadValue(step.posted, &value, &next, step.unit));
      value = next;
    }
    EXPECT_EQ(c.expected.ToInteger(), value.ToInteger());
  }
  auto span = Bound<CXMLTimeSpan>(FieldModel::kCount);
  // Starting from blank, four empty fields must stay blank and not turn into a span of 0 seconds.
  CJuxValue value;
  for (const char* unit : {"0", "1", "2", "3"}) {
    CJuxValue next;
    EXPECT_EQ(S_OK, span->ReadValue("", &value, &next, unit));
    value = next;
  }
  EXPECT_TRUE(IsBlank(value)) << "all fields empty";
}

// Covers text that is no number, a negative number, one with too many digits, and a time of day
// out of range. Each must return the refusal code and leave the result alone.
TEST_F(TimeControlTest, BadTimeInputIsRefusedAndLosesNothing) {
  struct Case {
    const char* posted;
    bool stamp;
  };
  const Case cases[] = {
      {"x", false}, {"-3", false}, {"1234567890123", false}, {"99:99", true}, {"x", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    // A fresh view store for each case keeps a text retained by an earlier case from satisfying
    // the check on the retained input.
    site->view_store = JuxLib::CJuxDictionary::Create();
    // The two numbers differ, so a result overwritten with the old value would show up as 5
    // instead of 7. The object is const, so a read given a separate result must not write through
    // the cast pointer.
    const CJuxValue before = CJuxInteger::FromInt64(5);
    CJuxValue result = CJuxInteger::FromInt64(7);
    if (c.stamp) {
      auto stamp = Bound<CXMLTimeStamp>(FieldModel::kCount);
      EXPECT_EQ(knav_testing::RefusedCode(),
                stamp->ReadValue(c.posted, const_cast<CJuxValue*>(&before), &result, nullptr));
    } else {
      auto span = Bound<CXMLTimeSpan>(FieldModel::kCount);
      EXPECT_EQ(knav_testing::RefusedCode(),
                span->ReadValue(c.posted, const_cast<CJuxValue*>(&before), &result, "1"));
      EXPECT_EQ(c.posted,
                knav_testing::ValueText(GetRetainedInput(
                    *span.Get(), NumberInputKey(FieldModel::Object(FieldModel::kCount)))));
    }
    EXPECT_EQ(7, result.ToInteger()) << "the result stays as it was";
  }
}

TEST_F(TimeControlTest, ATimeStampIsOneTimeOfDay) {
  auto stamp = Bound<CXMLTimeStamp>(FieldModel::kCount);
  // 30600 seconds are 8 * 3600 + 30 * 60, which is 08:30:00.
  const CJuxValue morning = CJuxInteger::FromInt64(30600);
  EXPECT_EQ(S_OK, stamp->ViewValue(&morning));
  EXPECT_EQ("<TimeStamp isedit=\"0\" time=\"08:30:00\" id=\"3_0_12\" maxlength=\"8\" size=\"8\"/>",
            Written());
  // An unset value leaves out the time attribute, but the input keeps its length and size.
  const CJuxValue unset;
  EXPECT_EQ(S_OK, stamp->EditValue(&unset, nullptr));
  EXPECT_EQ("<TimeStamp isedit=\"1\" id=\"3_0_12\" maxlength=\"8\" size=\"8\"/>", Written());

  // With no separate result, the read replaces the value in place. The starting 1 shows that it
  // was written, and "8:30" is accepted without a leading zero or seconds.
  CJuxValue read = CJuxInteger::FromInt64(1);
  EXPECT_EQ(S_OK, stamp->ReadValue("8:30", &read, nullptr, nullptr));
  EXPECT_EQ(30600, read.ToInteger());
  // The value still holds 30600 here, so an empty text must clear it to blank rather than keep the
  // old time.
  EXPECT_EQ(S_OK, stamp->ReadValue("", &read, nullptr, nullptr));
  EXPECT_TRUE(IsBlank(read));
}

// A leading plus starts value1, parentheses enclose value2 and the rest is value3. Without
// parentheses the first blank ends value1, so "+49 30 1234" keeps "30 1234" together. An unclosed
// parenthesis takes the whole rest as value2, and outer blanks are dropped.
TEST_F(TimeControlTest, APhoneNumberIsSplitForEditingAndShownWhole) {
  struct Case {
    const char* stored;
    const char* edit;
  };
  const Case cases[] = {
      {"+43 (1) 53410", "<PhoneControl isedit=\"1\" value1=\"43\" value2=\"1\" value3=\"53410\"/>"},
      {"(030) 1234", "<PhoneControl isedit=\"1\" value2=\"030\" value3=\"1234\"/>"},
      {"+49 30 1234", "<PhoneControl isedit=\"1\" value1=\"49\" value3=\"30 1234\"/>"},
      {"(030 1234", "<PhoneControl isedit=\"1\" value2=\"030 1234\"/>"},
      {" 0301234 ", "<PhoneControl isedit=\"1\" value3=\"0301234\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto phone = Bound<CXMLPhone>(FieldModel::kPhone);
    const CJuxValue value = CJuxString::FromCStr(c.stored);
    EXPECT_EQ(S_OK, phone->EditValue(&value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
  // View mode does no splitting: the stored text goes unchanged into value1.
  auto phone = Bound<CXMLPhone>(FieldModel::kPhone);
  const CJuxValue value = CJuxString::FromCStr("+43 (1) 53410");
  EXPECT_EQ(S_OK, phone->ViewValue(&value));
  EXPECT_EQ("<PhoneControl isedit=\"0\" value1=\"+43 (1) 53410\"/>", Written());
}

// Suffixes "1", "2" and "3" match value1 to value3 of the edit element. In the first two parts
// other characters are dropped, so "+4a3" becomes 43 and "(0 1)" becomes 01, before the plus and
// parentheses are added. The first part alone gives "+49 " with its trailing blank.
TEST_F(TimeControlTest, PostedPhonePartsAreComposed) {
  using Parts = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    Parts posted;
    const char* stored;  // null: the blank value
  };
  const Case cases[] = {
      {{{"1", "0043"}, {"2", "01"}, {"3", "53410"}}, "+0043 (01) 53410"},
      {{{"1", "+4a3"}, {"2", "(0 1)"}, {"3", " 53410 "}}, "+43 (01) 53410"},
      {{{"3", "53410"}}, "53410"},
      {{{"1", "49"}}, "+49 "},
      {{}, nullptr},
      // An unknown suffix is ignored; the last of a suffix counts.
      {{{"4", "99"}, {"3", "1"}, {"3", "2"}}, "2"},
  };
  for (const Case& c : cases) {
    // The parts come from the site's posted values, not from the text argument, which is empty in
    // each call here and does not by itself blank the value.
    site->posted = c.posted;
    auto phone = Bound<CXMLPhone>(FieldModel::kPhone);
    // A value already present shows that each read replaces it, also when no parts were posted and
    // the result is blank.
    CJuxValue value = CJuxString::FromCStr("before");
    EXPECT_EQ(S_OK, phone->ReadValue("", &value, nullptr, nullptr));
    if (c.stored == nullptr) {
      EXPECT_TRUE(IsBlank(value));
    } else {
      EXPECT_EQ(c.stored, knav_testing::ValueText(value));
    }
  }
  // When fetching the posted parts fails, that error must come back unchanged and the old number
  // must survive. Only a successful read with no parts may clear it.
  site->posted_result = E_FAIL;
  auto phone = Bound<CXMLPhone>(FieldModel::kPhone);
  CJuxValue value = CJuxString::FromCStr("before");
  EXPECT_EQ(E_FAIL, phone->ReadValue("", &value, nullptr, nullptr));
  EXPECT_EQ("before", knav_testing::ValueText(value)) << "parts that cannot be read clear nothing";
}

}  // namespace
