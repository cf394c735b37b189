// The date control's requests: what the calendar popup asks of it, and the
// operator requests of a search field over a date-time.
#include "framework/controlparameters.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/menuctx.h"
#include "juxlib/juxruntime.h"
#include "values/queryinput.h"
#include "values/wholeelement.h"
#include "values/xmldatetime.h"
#include "wytgui/escape.h"
#include "wytgui/setup.h"

#include <string>
#include <string_view>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Calendar = CmGen::OVTZIRK_1_1001_SchemaCalendar;
using CalendarAttribute = Calendar::Attribute;

namespace {

std::string EntryText(const CJuxString& text) {
  const char* chars = text.GetChars();
  return chars != nullptr ? chars : "";
}

// The entry texts of a string list object, in the user's language.
std::vector<std::string> ListTexts(const JuxLib::CJuxTransaction& transaction,
                                   const CJuxObject& list) {
  const CJuxValueArray entries = ObjectGetAggregateList_enumentries(list, transaction);
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    texts.push_back(EntryText(entry.GetStr(transaction, *JuxRef_enumnames())));
  }
  return texts;
}

// The digit the client gives a non-working weekday value (1 Sunday is 6,
// 2 Monday is 0, ... 7 Saturday is 5).
char WeekdayDigit(std::int64_t value) {
  // Value 5 gives '3'. Value 1 does not fit the subtraction and takes the fallback '6', as does
  // any number outside 2 to 7.
  return value >= 2 && value <= 7 ? static_cast<char>('0' + value - 2) : '6';
}

// Gives an empty object for anything but an object value, so callers need one HasValue test before
// they read attributes from it.
CJuxObject CalendarObject(const CJuxValue& calendar) {
  return calendar.Scalar().GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(calendar)
             ? CJuxObject::FromValue(calendar.Scalar())
             : CJuxObject();
}

}  // namespace

// Splits the request into a verb and an argument and picks the answer by the verb. The two
// information requests return the status of reading the request, so a failed write is dropped
// there, while the menu returns its own status. An unknown verb goes on to the search field's
// handler.
HRESULT CXMLDateTime::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                                    std::uint8_t*) {
  if (request == nullptr) return E_POINTER;
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  const HRESULT read = ReadBranchExpression(*request, verb, argument);
  if (FAILED(read)) return read;
  const std::string_view command = verb.View();
  if (command == "IV_CALINFO") {
    DropResult("writing the calendar information", WriteCalendarInfo());
    // Runs even if the calendar information could not be written, because that result is dropped.
    DropResult("writing the holidays", WriteHolidayInfo());
    return read;
  }
  if (command == "IV_CALHOLIDAYINFO") {
    DropResult("writing the holidays", WriteHolidayInfo());
    return read;
  }
  if (command == "IV_CALMENU") return WriteCalendarMenu();
  return HandleInputQueryRequest(*this, *this, "Date", *request);
}

HRESULT CXMLDateTime::WriteCalendarInfo() {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const std::int32_t first_day = WytGuiBase::Setup::GetFirstDayOfWeek();
  bool opened = false;
  HRESULT status =
      OpenElement(*this, Calendar::Element::kCalendarInfo, nullptr,
                  {{CalendarAttribute::kFirstdayofweek, ElementValue::Int32(first_day)}}, &opened);
  const std::vector<std::string> short_names = ListTexts(transaction, *JuxRef_DayNamesShort());
  const std::vector<std::string> names = ListTexts(transaction, *JuxRef_DayNames());
  const std::size_t count = short_names.size();
  // The first day is taken modulo the list, and a name the second list
  // lacks is left out, so lists of any length write whole days.
  const std::size_t first = count == 0 ? 0 : static_cast<std::size_t>(first_day) % count;
  for (std::size_t i = 0; SUCCEEDED(status) && i < count; ++i) {
    // Rotates the list so that output starts at the configured first day. With 7 entries and a
    // first day of 1, d runs 1, 2, ... 6, 0 and p runs 0, 1, ... 5, 6.
    const std::size_t d = (i + first) % count;
    // Adding count before subtracting 1 keeps the unsigned value from wrapping below zero: for d =
    // 0 and 7 entries, p is 6.
    const std::size_t p = (d + count - 1) % count;
    const std::string name = d < names.size() ? names[d] : std::string();
    const ElementValue content = ElementValue::FromText(name);
    status =
        WriteWholeElement(*this, Calendar::Element::kDayString, name.empty() ? nullptr : &content,
                          {{CalendarAttribute::kDay, ElementValue::FromText(short_names[p])}});
  }
  const std::vector<std::string> months = ListTexts(transaction, *JuxRef_MonthNames());
  // Months keep the order of their list, unlike the days. Each name is an attribute and the
  // element has no content.
  for (std::size_t i = 0; SUCCEEDED(status) && i < months.size(); ++i) {
    status = WriteWholeElement(*this, Calendar::Element::kMonthString, nullptr,
                               {{CalendarAttribute::kMonth, ElementValue::FromText(months[i])}});
  }
  return CloseOpenedElement(*this, opened, status);
}

HRESULT CXMLDateTime::WriteHolidayInfo() {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  bool opened = false;
  HRESULT status =
      OpenElement(*this, Calendar::Element::kCalendarHolidayInfo, nullptr, {}, &opened);
  CJuxValue calendar;
  // A failed lookup is dropped here, unlike in the edit writer, so the popup still gets its
  // element, just without holidays or a table address.
  if (SUCCEEDED(status)) DropResult("finding the calendar", GetHolidayCalendar(&calendar));
  const CJuxObject calendar_object = CalendarObject(calendar);
  CJuxValueArray weekdays;
  CJuxValueArray holidays;
  IElementStackService* stack = UICtx::GetElementStack();
  if (SUCCEEDED(status) && JuxLib::HasValue(calendar_object)) {
    const CJuxString address = calendar_object.GetAddress();
    // The address and the non-working days are attributes of the open element, so they are set
    // before the loop below writes the nested holiday elements.
    status = stack->SetAttribute(CalendarAttribute::kHolidaytable,
                                 ElementValue::Text(address.GetChars()));
    DropResult("reading the weekdays",
               weekdays.Assign(calendar_object.GetAttribute(transaction, *JuxRef_noworkdays()),
                               JuxLib::CJuxType::ENUM));
    DropResult("reading the holidays",
               holidays.Assign(calendar_object.GetAttribute(transaction, *JuxRef_holidays()),
                               JuxLib::CJuxType::OBJECT));
  }
  std::string digits;
  for (std::uint32_t i = 0; i < weekdays.GetCount(); ++i) {
    // One digit is added for each weekday in the calendar's own order: Saturday 7 and Sunday 1
    // give "56". With no weekdays the attribute is left out.
    digits += WeekdayDigit(weekdays[i].ToInteger());
  }
  if (SUCCEEDED(status) && !digits.empty()) {
    status =
        stack->SetAttribute(CalendarAttribute::kNoworkdays, ElementValue::Text(digits.c_str()));
  }
  if (SUCCEEDED(status) && holidays.GetCount() > 0) {
    JuxLib::CJuxValueArray attributes;
    DropResult("listing the holiday attributes", attributes.Append(*JuxRef_holidaydate()));
    DropResult("listing the holiday attributes", attributes.Append(*JuxRef_holidayname()));
    // Asks for the date and name of all holidays in one call before the loop reads them one by
    // one. A failure is dropped, because the loop still requests each attribute itself.
    DropResult("loading the holidays", JuxLib::CJuxRuntime::LoadSpecificAttributesEx(
                                           transaction, holidays, attributes, CJuxValue(), 0));
  }
  for (std::uint32_t i = 0; SUCCEEDED(status) && i < holidays.GetCount(); ++i) {
    const CJuxObject holiday = CJuxObject::FromValue(holidays[i]);
    const CJuxValue date = holiday.GetAttribute(transaction, *JuxRef_holidaydate()).Scalar();
    const std::string name = EntryText(holiday.GetStr(transaction, *JuxRef_holidayname()));
    // A holiday without a date-time or without a name cannot be shown, so it is passed over and
    // the rest are still written.
    if (date.GetTag() != JuxLib::JuxTag::kDateTime || name.empty()) continue;
    WytGuiBase::DateTime fields;
    JuxLib::CJuxDateTime::Unpack(date, fields);
    status = WriteWholeElement(*this, Calendar::Element::kHolidays, nullptr,
                               {{CalendarAttribute::kYear, ElementValue::Int32(fields.year)},
                                {CalendarAttribute::kMonth, ElementValue::Int32(fields.month)},
                                {CalendarAttribute::kDay, ElementValue::Int32(fields.day)},
                                {CalendarAttribute::kText, ElementValue::FromText(name)}});
  }
  return CloseOpenedElement(*this, opened, status);
}

// Builds the quick-selection menu: an entry for today, then one for each time interval of the
// calendar. Each step runs only while status is a success, so the first failure stops the entries
// and is what the caller receives.
HRESULT CXMLDateTime::WriteCalendarMenu() {
  CMenuCtx menu(*this, false);
  HRESULT status = menu.BeginMenu(WytGuiBase::AnsiStr());
  // Remembers whether the menu began, because status is overwritten by the later steps and can no
  // longer tell at the end.
  const bool opened = SUCCEEDED(status);
  std::string today = JuxStringRef_StrToday()->GetChars();
  // Removes each ampersand from the caption, so a text such as "&Today" appears as "Today".
  std::erase(today, '&');
  if (SUCCEEDED(status)) {
    status = menu.AddEntry(CMenuCtx::kTypeBranchEx, WytGuiBase::AnsiStr(today),
                           WytGuiBase::AnsiStr("zirkcal.setToday()"), WytGuiBase::AnsiStr(),
                           WytGuiBase::AnsiStr(), 0, WytGuiBase::AnsiStr(), false);
  }
  CJuxValue calendar;
  // The lookup's failure counts here and ends the menu after the entry for today. With no calendar
  // the status stays good and the menu holds just that entry.
  if (SUCCEEDED(status)) status = GetHolidayCalendar(&calendar);
  const CJuxObject calendar_object = CalendarObject(calendar);
  CJuxValueArray intervals;
  if (SUCCEEDED(status) && JuxLib::HasValue(calendar_object)) {
    DropResult(
        "reading the intervals",
        intervals.Assign(calendar_object.GetAttribute(GetTransaction(), *JuxRef_timeintervals()),
                         JuxLib::CJuxType::OBJECT));
  }
  // The separator is added only if intervals follow, so the menu does not end with a dividing
  // line.
  if (SUCCEEDED(status) && intervals.GetCount() > 0) status = menu.AddSeparator();
  for (std::uint32_t i = 0; SUCCEEDED(status) && i < intervals.GetCount(); ++i) {
    const CJuxObject interval = CJuxObject::FromValue(intervals[i]);
    const std::string text = EntryText(interval.GetStr(GetTransaction(), *JuxRef_objcaption()));
    // The interval's address becomes an argument inside script text, so it is quoted for single
    // quotes first; a quote character in it would otherwise end the argument early.
    const std::string callback =
        "zirkcal.timeInterval(" +
        WytGuiBase::ExtendedQuote(EntryText(interval.GetAddress()), '\'', 0) + ")";
    status = menu.AddEntry(CMenuCtx::kTypeBranchEx, WytGuiBase::AnsiStr(text),
                           WytGuiBase::AnsiStr(callback), WytGuiBase::AnsiStr(),
                           WytGuiBase::AnsiStr(), 0, WytGuiBase::AnsiStr(), false);
  }
  // If the menu never began there is nothing to close, and the error of BeginMenu is returned
  // directly. Otherwise the menu is closed even when an entry failed.
  if (!opened) return status;
  return CloseOpenedElement(menu, true, status);
}
