// The date control: its text and inputs under the user's date settings,
// the posted date and time read back, its group headers and the calendar
// popup's requests.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "values/retainedinput.h"
#include "values/testdata/fieldsite.h"
#include "values/xmldatetime.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

using JuxLib::CJuxDateTime;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;
using WytGuiBase::DateTime;

CJuxValue At(DateTime fields) { return CJuxDateTime::FromDateTime(fields); }

// A calendar with its non-working weekdays 1 and 7, a named and a nameless
// holiday, and one time interval.
struct CalendarModel {
  static constexpr JuxLib::ObjectId kCalendarClass = JuxLib::MakeId(610, 50);
  static constexpr JuxLib::ObjectId kCalendar = JuxLib::MakeId(610, 51);
  static constexpr JuxLib::ObjectId kHolidayClass = JuxLib::MakeId(610, 52);
  static constexpr JuxLib::ObjectId kNewYear = JuxLib::MakeId(610, 53);
  static constexpr JuxLib::ObjectId kNameless = JuxLib::MakeId(610, 54);
  static constexpr JuxLib::ObjectId kWeek = JuxLib::MakeId(610, 55);
  static constexpr JuxLib::ObjectId kIntervalClass = JuxLib::MakeId(610, 56);

  static void Load() {
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("calendarmodel");
    b.Class(kHolidayClass, "TestHoliday", {Meta::kComponentObject},
            {JuxId_holidaydate, JuxId_holidayname});
    b.Class(kCalendarClass, "TestCalendar", {Meta::kComponentObject},
            {JuxId_noworkdays, JuxId_holidays, JuxId_timeintervals});
    b.Object(kNewYear, kHolidayClass, "newyear");
    b.Set(kNewYear, JuxId_holidaydate, CJuxDateTime::FromDateTime({2025, 1, 1}));
    b.Set(kNewYear, JuxId_holidayname, CJuxString::FromCStr("New Year"));
    b.Object(kNameless, kHolidayClass, "nameless");
    b.Set(kNameless, JuxId_holidaydate, CJuxDateTime::FromDateTime({2025, 5, 1}));
    b.Class(kIntervalClass, "TestInterval", {Meta::kComponentObject}, {JuxId_objcaption});
    b.Object(kWeek, kIntervalClass, "week");
    JuxLib::CJuxAggregate caption = JuxLib::CJuxAggregate::Create(*JuxRef_LanguageString());
    EXPECT_EQ(S_OK,
              caption.SetAttributeValue(*JuxRef_langstring(), CJuxString::FromCStr("This week")));
    b.Set(kWeek, JuxId_objcaption, JuxLib::CJuxValueArray::FromAggregates(&caption, 1));
    b.Object(kCalendar, kCalendarClass, "calendar");
    const CJuxValue weekdays[] = {JuxLib::CJuxEnum::FromInt64(1), JuxLib::CJuxEnum::FromInt64(7)};
    b.Set(kCalendar, JuxId_noworkdays, JuxLib::CJuxValueArray::FromValues(weekdays, 2));
    const JuxLib::CJuxObject holidays[] = {FieldModel::Object(kNewYear),
                                           FieldModel::Object(kNameless)};
    b.Set(kCalendar, JuxId_holidays, JuxLib::CJuxValueArray::FromObjects(holidays, 2));
    const JuxLib::CJuxObject intervals[] = {FieldModel::Object(kWeek)};
    b.Set(kCalendar, JuxId_timeintervals, JuxLib::CJuxValueArray::FromObjects(intervals, 1));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

class DateTimeControlTest : public knav_testing::FieldTest {
 protected:
  void SetUp() override {
    knav_testing::FieldTest::SetUp();
    if (HasFatalFailure()) return;
    CalendarModel::Load();
    AnswerCalendar(CJuxValue());
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The calendar action answers `calendar` in its first parameter.
  static void AnswerCalendar(const CJuxValue& calendar) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetCalendar, [calendar](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), calendar);
        });
  }

  static void UseSettings(int date_format, char separator) {
    WytGuiBase::Setup::Values values;
    values.date_format = date_format;
    values.date_separator = separator;
    WytGuiBase::Setup::Set(values);
  }

  static HRESULT Ask(CXMLDateTime& control, const char* command) {
    const JuxLib::CJuxDictionary request = knav_testing::CommandRequest(command);
    return control.HandleRequest(&request, nullptr, nullptr);
  }

  ComPtr<ComObject<CXMLDateTime>> Date(JuxLib::ObjectId definition = FieldModel::kWhen) {
    return Bound<CXMLDateTime>(definition);
  }

  // Reads the posted date and time into `value`.
  HRESULT Post(CXMLDateTime& control, const char* date, const char* time, CJuxValue& value) {
    site->posted = {{"1", date}, {"2", time}};
    return control.ReadValue("", &value, nullptr, nullptr);
  }
};

TEST_F(DateTimeControlTest, DatesShowUnderTheUsersSettings) {
  struct Case {
    int format;
    char separator;
    const char* view;
    const char* edit_start;
  };
  const Case cases[] = {
      {WytGuiBase::Setup::kDayMonthYear, '.', "<ViewString>24.12.2024 08:30:05</ViewString>",
       "<EditDateTime date=\"24.12.2024\" maxlength=\"10\" dateseparator=\".\" dateformat=\"DMY\" "
       "showcal=\"1\"><EditTime maxlength=\"8\" omitseconds=\"0\">08:30:05</EditTime>"},
      {WytGuiBase::Setup::kMonthDayYear, '/', "<ViewString>12/24/2024 08:30:05</ViewString>",
       "<EditDateTime date=\"12/24/2024\" maxlength=\"10\" dateseparator=\"/\" dateformat=\"MDY\" "
       "showcal=\"1\"><EditTime maxlength=\"8\" omitseconds=\"0\">08:30:05</EditTime>"},
  };
  const CJuxValue value = At({2024, 12, 24, 8, 30, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    UseSettings(c.format, c.separator);
    auto date = Date();
    EXPECT_EQ(S_OK, date->ViewValue(&value));
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, date->EditValue(&value, nullptr));
    EXPECT_EQ(std::string(c.edit_start) + "</EditDateTime>", Written());
  }
}

TEST_F(DateTimeControlTest, OptionsShapeTheInputs) {
  const CJuxValue unset;
  auto date = Date();
  EXPECT_EQ(S_OK, date->ViewValue(&unset));
  EXPECT_EQ("", Written()) << "no date-time, no text";
  Option(*date.Get(), "NoCalendar", JuxLib::CJuxBoolean::FromBool(true));
  const CJuxValue placeholders[] = {CJuxString::FromCStr("day"), CJuxString::FromCStr("hour")};
  EXPECT_EQ(S_OK, date->control_parameters.SetEntry(
                      "Placeholder", JuxLib::CJuxValueArray::FromValues(placeholders, 2)));
  Option(*date.Get(), "omitseconds", JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_EQ(S_OK, date->EditValue(&unset, nullptr));
  EXPECT_EQ(
      "<EditDateTime maxlength=\"10\" dateseparator=\".\" dateformat=\"DMY\" showcal=\"0\" "
      "placeholder=\"day\"><EditTime maxlength=\"8\" omitseconds=\"1\" placeholder=\"hour\"/>"
      "</EditDateTime>",
      Written());
  // A date-only definition shows and asks for no time.
  auto birthday = Date(FieldModel::kBirthday);
  const CJuxValue value = At({2024, 12, 24, 8, 30, 5});
  EXPECT_EQ(S_OK, birthday->ViewValue(&value));
  EXPECT_EQ("<ViewString>24.12.2024</ViewString>", Written());
  EXPECT_EQ(S_OK, birthday->EditValue(&value, nullptr));
  EXPECT_EQ(std::string::npos, Written().find("EditTime"));
}

TEST_F(DateTimeControlTest, AFailingCalendarEndsTheInputClosed) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetCalendar,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  auto date = Date();
  const CJuxValue value = At({2024, 12, 24, 8, 30, 5});
  EXPECT_EQ(E_ACCESSDENIED, date->EditValue(&value, nullptr));
  ElementNode* open = nullptr;
  EXPECT_EQ(E_UNEXPECTED, site->output->GetCurrentElement(&open)) << "nothing left open";
  EXPECT_EQ(
      "<EditDateTime date=\"24.12.2024\" maxlength=\"10\" dateseparator=\".\" "
      "dateformat=\"DMY\" showcal=\"1\"/>",
      Written())
      << "no time input after the failure, and the element closed";
  EXPECT_EQ(E_ACCESSDENIED, Ask(*date.Get(), "IV_CALMENU"));
  EXPECT_EQ("<Menu><MenuEntry type=\"2\" text=\"Today\" callback=\"zirkcal.setToday()\"/></Menu>",
            Written());
  // A model without the calendar action has no calendars.
  JuxLib::ActionRegistry::Get().Reset();
  EXPECT_EQ(S_OK, date->EditValue(&value, nullptr));
  EXPECT_EQ(std::string::npos, Written().find("holidaytable"));
}

TEST_F(DateTimeControlTest, PostedDatesAndTimesAreRead) {
  struct Case {
    JuxLib::ObjectId definition;
    const char* date;
    const char* time;
    DateTime expected;
  };
  const Case cases[] = {
      {FieldModel::kWhen, "24.12.2024", "", {2024, 12, 24, 0, 0, 0}},
      {FieldModel::kMeeting, "24.12.2024", "", {2024, 12, 24, 8, 30, 0}},
      {FieldModel::kWhen, "24.12.2024", "17:05", {2024, 12, 24, 17, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    auto date = Date(c.definition);
    CJuxValue value;
    EXPECT_EQ(S_OK, Post(*date.Get(), c.date, c.time, value));
    DateTime read;
    CJuxDateTime::Unpack(value, read);
    EXPECT_EQ(c.expected, read);
  }
  auto date = Date();
  CJuxValue value = At({2024, 1, 1});
  EXPECT_EQ(S_OK, Post(*date.Get(), "", "", value));
  EXPECT_EQ(OLE_E_BLANK, value.GetResult()) << "both empty blank a value that was set";
  // Month/day/year when the user writes so.
  UseSettings(WytGuiBase::Setup::kMonthDayYear, '/');
  EXPECT_EQ(S_OK, Post(*date.Get(), "12/24/2024", "", value));
  DateTime read;
  CJuxDateTime::Unpack(value, read);
  EXPECT_EQ((DateTime{2024, 12, 24, 0, 0, 0}), read);
}

TEST_F(DateTimeControlTest, BadDatesAreRefusedRetainedAndLoseNothing) {
  struct Case {
    const char* date;
    const char* time;
  };
  const Case cases[] = {{"30.02.2024", ""}, {"24.12.2024", "25:61"}, {"", "10:00"}, {"x", "x"}};
  const CJuxValue before = At({2024, 1, 1, 9, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + "|" + c.time);
    site->view_store = JuxLib::CJuxDictionary::Create();
    auto date = Date();
    CJuxValue value = before;
    EXPECT_EQ(knav_testing::RefusedCode(), Post(*date.Get(), c.date, c.time, value));
    EXPECT_EQ(before.GetPackedDateTime(), value.GetPackedDateTime());
    EXPECT_EQ(c.date, knav_testing::ValueText(GetRetainedInput(*date.Get(), "_date")));
    EXPECT_EQ(c.time, knav_testing::ValueText(GetRetainedInput(*date.Get(), "_time")));
    // The next input shows what was posted, until a read succeeds.
    EXPECT_EQ(S_OK, date->EditValue(&value, nullptr));
    const std::string shown = Written();
    if (*c.date != '\0') {
      EXPECT_NE(std::string::npos, shown.find(c.date)) << shown;
    }
    EXPECT_EQ(S_OK, Post(*date.Get(), "02.01.2024", "", value));
    EXPECT_EQ(0u, site->view_store.GetEntryCount());
  }
}

TEST_F(DateTimeControlTest, ASearchBoundDropsMidnight) {
  auto date = Date();
  EXPECT_EQ(S_OK, date->GenQueryValue(At({2024, 3, 1, 0, 0, 0}), 1, 0));
  EXPECT_NE(std::string::npos, Written().find("<EditTime maxlength=\"8\" omitseconds=\"0\"/>"));
  EXPECT_EQ(S_OK, date->GenQueryValue(At({2024, 3, 1, 0, 0, 1}), 1, 0));
  EXPECT_NE(std::string::npos, Written().find(">00:00:01</EditTime>"));
  EXPECT_EQ(S_OK, date->GenQueryValue(At({2024, 3, 1, 23, 59, 59}), 0, 1));
  EXPECT_NE(std::string::npos, Written().find("<EditTime maxlength=\"8\" omitseconds=\"0\"/>"));
}

TEST_F(DateTimeControlTest, GroupHeadersFollowTheGroupCode) {
  struct Case {
    std::int32_t code;
    CJuxValue value;
    const char* header;
  };
  const Case cases[] = {
      {0, At({2024, 12, 24, 8, 30, 5}), "24.12.2024 08:30:05"},
      // The pattern is the model's: minutes and seconds are 0.
      {204, At({2024, 12, 24, 8, 30, 5}), "12/24/2024 08:00"},
      {0, CJuxValue(), "Invalid date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    auto date = Date();
    JuxLib::CJuxValueArray groups;
    ASSERT_EQ(S_OK, groups.Append(c.value));
    CJuxValue text;
    EXPECT_EQ(S_OK, date->GroupValues(nullptr, &groups, 0, 0, c.code, &text));
    EXPECT_EQ(std::string("<ViewString>") + c.header + "</ViewString>", Written());
    EXPECT_EQ(c.header, knav_testing::ValueText(text));
  }
}

TEST_F(DateTimeControlTest, TheCalendarPopupGetsNamesHolidaysAndIntervals) {
  AnswerCalendar(FieldModel::Object(CalendarModel::kCalendar));
  auto date = Date();
  // The answer's two elements as siblings, inside an element of the
  // schema that may hold both.
  ASSERT_EQ(S_OK, date->WriteEditDateTime());
  EXPECT_EQ(S_OK, Ask(*date.Get(), "IV_CALINFO"));
  ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*date.Get()));
  std::string info = Written();
  info = info.substr(info.find('>') + 1);
  // Monday first: its long name, beside the short name of the day before.
  EXPECT_EQ(0u, info.find("<CalendarInfo firstdayofweek=\"1\"><DayString day=\"Su\">Monday"))
      << info;
  EXPECT_NE(std::string::npos, info.find("<MonthString month=\"December\"/></CalendarInfo>"));
  EXPECT_NE(std::string::npos,
            info.find("</CalendarInfo><CalendarHolidayInfo noworkdays=\"65\" "
                      "holidaytable=\"JUX.1.610.1.51\"><Holidays text=\"New Year\" day=\"1\" "
                      "month=\"1\" year=\"2025\"/></CalendarHolidayInfo></EditDateTime>"))
      << "siblings; the nameless holiday is left out: " << info;

  EXPECT_EQ(S_OK, Ask(*date.Get(), "IV_CALMENU"));
  const std::string menu = Written();
  EXPECT_NE(std::string::npos, menu.find("text=\"Today\""));
  EXPECT_NE(std::string::npos,
            menu.find("text=\"This week\" "
                      "callback=\"zirkcal.timeInterval(&apos;JUX.1.610.1.55&apos;)\""))
      << menu;
  // The browser runs the callback: node checks it is one call with one
  // string argument (values/testdata/calendarcallback.js).
  const std::regex callback("callback=\"(zirkcal\\.timeInterval\\([^\"]*\\))\"");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(menu, found, callback));
  const std::string script = std::regex_replace(found[1].str(), std::regex("&apos;"), "'");
  std::ofstream(std::string(OVT_GOLDEN_DIR) + "/calendarcallback.txt") << script << "\n";

  AnswerCalendar(CJuxValue());
  EXPECT_EQ(S_OK, Ask(*date.Get(), "IV_CALHOLIDAYINFO"));
  EXPECT_EQ("<CalendarHolidayInfo/>", Written());
  EXPECT_EQ(S_OK, Ask(*date.Get(), "IV_CALMENU"));
  EXPECT_EQ(std::string::npos, Written().find("type=\"3\"")) << "no separator without intervals";
}

TEST_F(DateTimeControlTest, TheFirstDayIsTakenWithinTheDayList) {
  WytGuiBase::Setup::Values values;
  values.first_day_of_week = 9;  // beyond the seven days
  WytGuiBase::Setup::Set(values);
  auto date = Date();
  EXPECT_EQ(S_OK, date->WriteCalendarInfo());
  const std::string info = Written();
  EXPECT_EQ(0u, info.find("<CalendarInfo firstdayofweek=\"9\"><DayString day=\"Mo\">Tuesday"))
      << info;
  std::size_t days = 0;
  for (std::size_t at = info.find("<DayString"); at != std::string::npos;
       at = info.find("<DayString", at + 1)) {
    ++days;
  }
  EXPECT_EQ(7u, days);
}

}  // namespace
