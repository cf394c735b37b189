/*
 * Shows a date-time as text, writes its date and time inputs, and reads the posted texts back.
 * BindAttribute takes the date-only setting and the default time from the attribute definition,
 * and the later calls rely on both. Viewing and editing share the two part formatters, and
 * EditValue and GenQueryValue share one input writer. A failed read of the two posted fields
 * retains their texts under two keys, and the next edit shows those texts in place of the stored
 * value until a successful or empty read removes them.
 */
#include "values/xmldatetime.h"

#include "framework/changeoption.h"
#include "framework/controlparametertext.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "h/datetimetext.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "query/datetimetext.h"
#include "query/refusedinput.h"
#include "values/retainedinput.h"
#include "values/timetextlength.h"
#include "values/wholeelement.h"
#include "values/xmltimespan.h"
#include "wytgui/datetext.h"
#include "wytgui/setup.h"

#include <fmt/format.h>

#include <algorithm>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Calendar = CmGen::OVTZIRK_1_1001_SchemaCalendar;
using CalendarAttribute = Calendar::Attribute;

namespace {

constexpr std::uint32_t kLayoutScalar = 0x40;
// ReadPostedFields stores and removes refused texts under these keys, and WriteDateTimeEdit looks
// them up again, so both sides must use the same two names.
constexpr const char* kDateKey = "_date";
constexpr const char* kTimeKey = "_time";

bool IsDateTime(const CJuxValue& value) {
  return value.Scalar().GetTag() == JuxLib::JuxTag::kDateTime;
}

// Does not test the tag itself; the part formatters call IsDateTime first and answer an empty text
// for other values.
WytGuiBase::DateTime Fields(const CJuxValue& value) {
  WytGuiBase::DateTime fields;
  JuxLib::CJuxDateTime::Unpack(value.Scalar(), fields);
  return fields;
}

// GetChars can give null, and a std::string must not be built from a null pointer, so null becomes
// an empty text.
std::string DateText(const CJuxValue& value) {
  const CJuxString text = CJuxString::FromValue(value);
  const char* chars = text.GetChars();
  return chars != nullptr ? chars : "";
}

// The user's date order as the client reads it.
const char* DateFormatCode() {
  switch (WytGuiBase::Setup::GetDateFormatA()) {
    case WytGuiBase::Setup::kMonthDayYear:
      return "MDY";
    case WytGuiBase::Setup::kYearMonthDay:
      return "YMD";
    default:
      return "DMY";
  }
}

// The time text of a default time of day in seconds.
std::string DefaultTimeText(const CJuxValue& default_time) {
  if (!JuxLib::HasValue(default_time)) return "00:00:00";
  const std::int64_t v = default_time.ToInteger();
  // A default of 34200 seconds gives 34200 / 3600 = 9 hours, 570 % 60 = 30 minutes and 0 seconds,
  // so "09:30:00".
  return fmt::format("{:02}:{:02}:{:02}", v / 3600, (v / 60) % 60, v % 60);
}

// Retains a posted text for the next input; an empty one leaves nothing
// behind.
HRESULT KeepPostedText(UICtx& context, const char* key, const std::string& text) {
  return text.empty() ? RemoveRetainedInput(context, key)
                      : SetRetainedInput(context, key, text.c_str());
}

}  // namespace

// The base binding runs first, but its failure does not stop the date-only flag and the layout
// word from being set. Only the default time depends on its success. The result is the binding's
// status unless a default time is present, in which case that value decides.
HRESULT CXMLDateTime::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  const HRESULT bound = CXMLDateTimeBase::BindAttribute(attribute, name, reserved);
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  const bool settings = definition.HasClass(*JuxRef_DateTimeAttribute()).ToBoolean();
  // The class test comes first, so dateonly is not requested from a definition of another class,
  // and the flag is false there.
  date_only = JuxLib::CJuxBoolean::FromBool(
      settings && definition.GetAttribute(transaction, *JuxRef_dateonly()).ToBoolean());
  layout_word_ = CXMLTimeSpan::ValueLayoutWord(transaction, attribute_definition) | kLayoutScalar;
  if (!settings || FAILED(bound) ||
      !definition.HasAttributeValue(transaction, *JuxRef_defaulttime()).ToBoolean())
    return bound;
  const CJuxValue time = definition.GetAttribute(transaction, *JuxRef_defaulttime()).Scalar();
  // A default time must be an integer. Anything else clears date_value, so no earlier default
  // survives, and the call answers the status that the value carries, or OLE_E_BLANK when it is no
  // status.
  if (time.GetTag() != JuxLib::JuxTag::kInteger) {
    date_value = CJuxValue();
    return time.GetTag() == JuxLib::JuxTag::kStatus ? time.GetResult() : OLE_E_BLANK;
  }
  // Despite its name, date_value holds the default time of day in seconds. ReadPostedFields uses
  // it when a date is posted without a time.
  date_value = time;
  return S_OK;
}

bool CXMLDateTime::GetDateOnlyOption() {
  return GetBooleanOption(*this, "dateonly", date_only.ToBoolean());
}

bool CXMLDateTime::GetOmitSecondsOption() { return GetBooleanOption(*this, "omitseconds"); }

std::string CXMLDateTime::FormatDatePart(const CJuxValue& value) {
  if (!IsDateTime(value)) return {};
  const WytGuiBase::DateTime fields = Fields(value);
  return WytGuiBase::Date2Str(fields.day, fields.month, fields.year);
}

std::string CXMLDateTime::FormatTimePart(const CJuxValue& value) {
  if (!IsDateTime(value)) return {};
  const WytGuiBase::DateTime fields = Fields(value);
  return GetOmitSecondsOption() ? WytGuiBase::Time2Str(fields.hour, fields.minute)
                                : WytGuiBase::Time2Str(fields.hour, fields.minute, fields.second);
}

// Binds a writer of its own to the control's string buffer and the current element stack, so the
// element lands in the output being written. An empty text writes no element at all and counts as
// success.
HRESULT CXMLDateTime::WriteViewString(const std::string& text) {
  if (text.empty()) return S_OK;
  CmGen::OVTZIRK_1_1001_SchemaBase writer;
  writer.Bind(StrBufferService(), UICtx::GetElementStack());
  const ElementValue content = ElementValue::FromText(text);
  return WriteWholeElement(writer, CmGen::OVTZIRK_1_1001_SchemaBase::Element::kViewString, &content,
                           {});
}

HRESULT CXMLDateTime::ViewValue(const CJuxValue* value) {
  if (value == nullptr) return E_POINTER;
  ControlOperationEvents events(kControlEventViewValue, "CXMLDateTime");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  std::string text = FormatDatePart(*value);
  if (!GetDateOnlyOption()) {
    const std::string time = FormatTimePart(*value);
    // The space goes in only between two non-empty parts, so a value with no time text leaves no
    // trailing blank. For a value that is no date-time both parts are empty and nothing is
    // written.
    if (!text.empty() && !time.empty()) text += " " + time;
  }
  DropResult("writing the date", WriteViewString(text));
  return S_OK;
}

// Passes false for query and for both drop flags, so a stored time of 00:00:00 or 23:59:59 stays
// visible in an ordinary edit.
HRESULT CXMLDateTime::EditValue(const CJuxValue* value, const char* field_name) {
  if (value == nullptr) return E_POINTER;
  ControlOperationEvents events(kControlEventEditValue, "CXMLDateTime");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteDateTimeEdit(*value, false, false, false);
}

HRESULT CXMLDateTime::GenQueryValue(const CJuxValue& value, std::int32_t lower_bound,
                                    std::int32_t upper_bound) {
  return WriteDateTimeEdit(value, true, lower_bound != 0, upper_bound != 0);
}

HRESULT CXMLDateTime::WriteDateTimeEdit(const CJuxValue& value, bool query, bool drop_midnight,
                                        bool drop_end_of_day) {
  // A retained text wins over the value, so a user whose input was refused sees what was typed and
  // can correct it. The value is formatted only when nothing is retained.
  std::string date = DateText(GetRetainedInput(*this, kDateKey));
  if (date.empty()) date = FormatDatePart(value);
  // Measures a sample date with two-digit day and month and a four-digit year in the user's
  // format. A form such as 20.10.2000 gives 10, a longer format raises the limit, and a shorter
  // one still leaves room for 10 characters.
  const auto length = static_cast<std::int32_t>(
      std::max<std::size_t>(10, WytGuiBase::Date2Str(20, 10, 2000).size()));
  const std::string separator(1, WytGuiBase::Setup::GetDateSeparator());
  // One text, or a list of the date's and the time's.
  CJuxValue placeholder_option;
  GetControlParameter(*this, &placeholder_option, WytGuiBase::AnsiStr("Placeholder"));
  // With fewer than two values there is no separate pair of placeholders, so the parameter is read
  // again as a text.
  if (placeholder_option.GetValueCount() < 2) {
    GetControlParameterText(*this, &placeholder_option, "Placeholder");
  }
  JuxLib::CJuxValueArray placeholders;
  DropResult("reading the placeholders",
             placeholders.Assign(placeholder_option, JuxLib::CJuxType::STRING));
  // The first placeholder belongs to the date and the second to the time. A missing one becomes an
  // empty text, so a single placeholder applies to the date input alone.
  const std::string date_placeholder =
      placeholders.GetCount() > 0 ? DateText(placeholders[0]) : std::string();
  const std::string time_placeholder =
      placeholders.GetCount() > 1 ? DateText(placeholders[1]) : std::string();
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  // OpenElement reports through this flag whether there is an element to close. It is kept apart
  // from status because a later step can fail while the element is open.
  bool opened = false;
  HRESULT status = OpenElement(
      *this, Calendar::Element::kEditDateTime, nullptr,
      {{CalendarAttribute::kDate, ElementValue::FromText(date)},
       {CalendarAttribute::kMaxlength, ElementValue::Int32(length)},
       {CalendarAttribute::kDateseparator, ElementValue::FromText(separator)},
       {CalendarAttribute::kDateformat, ElementValue::Text(DateFormatCode())},
       {CalendarAttribute::kShowcal, ElementValue::Boolean(!GetBooleanOption(*this, "NoCalendar"))},
       {CalendarAttribute::kChangeop, ElementValue::FromAnsiStr(change)},
       {CalendarAttribute::kPlaceholder, ElementValue::FromText(date_placeholder)}},
      &opened);
  CJuxValue calendar;
  // A failure here is kept in status, so the remaining attributes and the time input are skipped
  // and the caller gets the error. A model without calendars answers S_OK and simply leaves the
  // attribute out.
  if (SUCCEEDED(status)) status = GetHolidayCalendar(&calendar);
  IElementStackService* stack = UICtx::GetElementStack();
  const CJuxObject calendar_object = CJuxObject::FromValue(calendar.Scalar());
  if (SUCCEEDED(status) && JuxLib::HasValue(calendar) &&
      calendar.Scalar().GetTag() == JuxLib::JuxTag::kObject) {
    const CJuxString address = calendar_object.GetAddress();
    // This attribute and the autocomplete one belong to the date element, so they are set through
    // the stack while it is open and before the nested time input is written.
    status = stack->SetAttribute(CalendarAttribute::kHolidaytable,
                                 ElementValue::Text(address.GetChars()));
  }
  CJuxValue autocomplete;
  GetControlParameter(*this, &autocomplete, WytGuiBase::AnsiStr("InputAutocomplete"));
  const std::string autocomplete_text = DateText(autocomplete);
  if (SUCCEEDED(status) && !autocomplete_text.empty()) {
    status = stack->SetAttribute(CalendarAttribute::kInputautocomplete,
                                 ElementValue::Text(autocomplete_text.c_str()));
  }
  // A date-only field gets no time input, so its post brings no time text and ReadPostedFields
  // falls back to the default time.
  if (SUCCEEDED(status) && !GetDateOnlyOption()) {
    std::string time = DateText(GetRetainedInput(*this, kTimeKey));
    if (time.empty()) time = FormatTimePart(value);
    if (query) {
      const WytGuiBase::DateTime fields = Fields(value);
      const bool midnight = fields.hour == 0 && fields.minute == 0 && fields.second == 0;
      const bool end_of_day = fields.hour == 23 && fields.minute == 59 && fields.second == 59;
      // A search for a whole day runs from 00:00:00 to 23:59:59, and these times are hidden when
      // the matching flag is set. An upper bound of 23:59:59 shows an empty time, while 23:59:58
      // is still shown. The comparison uses the value's fields, not the formatted text, because
      // that text may omit seconds.
      if ((drop_midnight && midnight) || (drop_end_of_day && end_of_day)) time.clear();
    }
    const ElementValue content = ElementValue::FromText(time);
    status = WriteWholeElement(
        *this, Calendar::Element::kEditTime, time.empty() ? nullptr : &content,
        {{CalendarAttribute::kMaxlength, ElementValue::Int32(GetTimeTextLength())},
         {CalendarAttribute::kOmitseconds, ElementValue::Boolean(GetOmitSecondsOption())},
         {CalendarAttribute::kPlaceholder, ElementValue::FromText(time_placeholder)}});
  }
  // Reached on failure too, so that an element which was opened is also closed and the first error
  // is passed on.
  return CloseOpenedElement(*this, opened, status);
}

// The shown object decides the calendar, and the current user does when there is no object.
// Callers must pass an empty value, because it stays unchanged when the action is not implemented
// and they test it to learn whether a calendar exists.
HRESULT CXMLDateTime::GetHolidayCalendar(CJuxValue* calendar) {
  const CJuxValue& current = GetCurrentObject();
  const CJuxObject owner = JuxLib::IsNullValue(current.Scalar())
                               ? JuxLib::CJuxRuntime::GetCurrentUser()
                               : CJuxObject::FromValue(current.Scalar());
  // A model without calendars answers none.
  if (!JuxLib::HasImplementation(owner, GetTransaction(), JuxId_GetCalendar)) return S_OK;
  return ObjectCallAction_GetCalendar(owner, GetTransaction(), *calendar);
}

HRESULT CXMLDateTime::ReadValue(const char* posted, CJuxValue* value, CJuxValue* result,
                                const char* field_name) {
  if (value == nullptr) return E_POINTER;
  CJuxValue* out = result != nullptr ? result : value;
  ControlOperationEvents events(kControlEventReadValue, "CXMLDateTime");
  DropResult("starting the read-back", ResetState(1, 0, nullptr, false, false));
  // One posted text is parsed only in text mode and without a field name. A field name leads to
  // the separate date and time fields even when the flag is set.
  if ((GetFlags() & kFlagTextMode) != 0 && (field_name == nullptr || *field_name == '\0')) {
    return ReadPostedText(posted, out);
  }
  return ReadPostedFields(out);
}

// A null or empty post succeeds and leaves the target as it was. A text that does not parse also
// leaves it unchanged, but is refused, and nothing is retained on this path.
HRESULT CXMLDateTime::ReadPostedText(const char* posted, CJuxValue* out) {
  if (posted == nullptr || *posted == '\0') return S_OK;
  WytGuiBase::DateTime fields;
  if (WytGuiBase::Str2DateTime(posted, fields) != 0) return RefusePostedText();
  *out = JuxLib::CJuxDateTime::FromDateTime(fields);
  return S_OK;
}

HRESULT CXMLDateTime::ReadPostedFields(CJuxValue* out) {
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  // The texts are taken by position, date first and time second, and the names are not consulted.
  // A missing entry counts as empty.
  const std::string date = texts.GetCount() > 0 ? DateText(texts[0]) : std::string();
  const std::string time = texts.GetCount() > 1 ? DateText(texts[1]) : std::string();
  const auto forget = [this] {
    DropResult("forgetting the date text", RemoveRetainedInput(*this, kDateKey));
    DropResult("forgetting the time text", RemoveRetainedInput(*this, kTimeKey));
  };
  // Clearing both inputs is a valid entry: the target becomes a blank status value and the call
  // succeeds. Texts retained from an earlier refusal are removed, or they would reappear in the
  // next edit.
  if (date.empty() && time.empty()) {
    JuxLib::SetStatusValue(*out, OLE_E_BLANK);
    forget();
    return S_OK;
  }
  WytGuiBase::DateTime fields;
  // An empty date is not an error yet. The time is still parsed, and the check after the
  // conversion refuses the combination.
  HRESULT status = date.empty() ? S_OK : ParseDateText(date.c_str(), fields);
  if (SUCCEEDED(status)) {
    // A date posted alone takes the bound default, so a default of 34200 reads as 09:30:00.
    // Without a default it reads as midnight.
    const std::string time_text = time.empty() ? DefaultTimeText(date_value) : time;
    status = ParseTimeText(time_text.c_str(), fields);
  }
  JuxLib::CJuxDateTime read;
  if (SUCCEEDED(status)) {
    read = JuxLib::CJuxDateTime::FromDateTime(fields);
    // Fields that form no date-time, as a time without a date: refused
    // like any text that cannot be read.
    if (!IsDateTime(read)) status = RefusePostedText();
  }
  // Both texts are retained even if only one was wrong, so the next edit shows the pair as posted.
  // The target is assigned only after this point and keeps its old content on failure.
  if (FAILED(status)) {
    DropResult("keeping the date text", KeepPostedText(*this, kDateKey, date));
    DropResult("keeping the time text", KeepPostedText(*this, kTimeKey, time));
    return status;
  }
  *out = read;
  forget();
  return S_OK;
}

HRESULT CXMLDateTime::GetGroupKey(CJuxValue*) { return S_FALSE; }

HRESULT CXMLDateTime::GroupValues(const JuxLib::CJuxValueArray*,
                                  const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                  std::uint32_t, std::int32_t mode, CJuxValue* text) {
  // Without groups, or with an index past their end, nothing is written and the text argument
  // stays as it was.
  if (groups == nullptr || !JuxLib::HasValue(*groups) || first >= groups->GetCount()) return S_OK;
  WytGuiBase::AnsiStr header;
  DropResult("formatting the group",
             FormatDateTimeText(header, Fields((*groups)[first]), mode, GetOmitSecondsOption()));
  const std::string written(header.View());
  DropResult("writing the group", WriteViewString(written));
  // The header has already been written at this point; a caller that passes a target also gets the
  // same text, or a blank status value if the header is empty.
  if (text == nullptr) return S_OK;
  if (written.empty()) {
    JuxLib::SetStatusValue(*text, OLE_E_BLANK);
  } else {
    *text = CJuxString::FromCStr(written.c_str());
  }
  return S_OK;
}

HRESULT CXMLDateTime::DoDefault(const JuxLib::CJuxDictionary*, CJuxValue*, CJuxValue*) {
  return S_OK;
}
