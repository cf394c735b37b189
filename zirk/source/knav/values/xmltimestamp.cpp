/*
 * Shows an integer of seconds as a time of day and reads posted time texts back, for form fields
 * and for search conditions. View, edit and search input all end in WriteTimeStamp, while
 * ReadValue and ReadQuery both parse through ReadTimeOfDay. BindAttribute must run first: the
 * definition it copies gives the key under which ReadValue retains a refused text and
 * WriteTimeStamp finds it again. The view, edit and read methods reset the control's state before
 * they do anything else with it.
 */
#include "values/xmltimestamp.h"

#include "framework/changeoption.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "query/numberqueryreader.h"
#include "query/timeofday.h"
#include "values/queryinput.h"
#include "values/retainedinput.h"
#include "values/timetextlength.h"
#include "values/wholeelement.h"
#include "values/xmltimespan.h"
#include "wytgui/datetext.h"

#include <cstdint>
#include <string>
#include <string_view>

using JuxLib::CJuxValue;
using StampAttribute = CmGen::OVTZIRK_1_1001_TimeStamp::Attribute;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// The time of day `seconds` after midnight.
std::string TimeOfDayText(std::int64_t seconds) {
  // The remainder takes the sign of the dividend, so a day is added and the remainder taken again
  // to land in 0 to 86399. For -60 this gives -60, then 86340, shown as 23:59:00; 90000 wraps to
  // 3600, one o'clock.
  const std::int64_t of_day = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  // 45296 splits into 12 hours, 34 minutes (754 % 60) and 56 seconds.
  return WytGuiBase::Time2Str(static_cast<int>(of_day / 3600), static_cast<int>(of_day / 60 % 60),
                              static_cast<int>(of_day % 60));
}

}  // namespace

HRESULT CXMLTimeStamp::BindAttribute(const CJuxValue* attribute, const char* name,
                                     std::uint64_t reserved) {
  // The name's options are the framework's to keep.
  if (const HRESULT hr = CXMLTimeStampBase::BindAttribute(attribute, name, reserved); FAILED(hr)) {
    return hr;
  }
  // A null attribute leaves the layout word and the definition of an earlier binding in place.
  if (attribute != nullptr) {
    layout_word_ = CXMLTimeSpan::ValueLayoutWord(GetTransaction(), *attribute);
    attribute_definition_ = *attribute;
  }
  return S_OK;
}

HRESULT CXMLTimeStamp::ViewValue(const CJuxValue* value) {
  if (value == nullptr) return E_POINTER;
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  return WriteTimeStamp(*value);
}

HRESULT CXMLTimeStamp::EditValue(const CJuxValue* value, const char* field_name) {
  if (value == nullptr) return E_POINTER;
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteTimeStamp(*value);
}

HRESULT CXMLTimeStamp::WriteTimeStamp(const CJuxValue& value) {
  // An empty value gives an empty text instead of going through ToInteger and showing as a time.
  std::string time = JuxLib::IsEmptyValue(value) ? std::string() : TimeOfDayText(value.ToInteger());
  const std::int32_t length = GetTimeTextLength();
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  // The flag turns a view into an input as well, and then a retained text is shown there too.
  const bool edit = IsEditState() || (GetFlags() & CXMLTimeSpan::kFlagViewAsInput) != 0;
  if (edit && HasRetainedInputs(*this)) {
    const JuxLib::CJuxString retained =
        GetRetainedInput(*this, NumberInputKey(attribute_definition_));
    // The refused text wins over the stored time, so the user can correct what was typed; without
    // one for this field the formatted value stays.
    if (JuxLib::HasValue(retained)) time = JuxLib::CJuxString::GetChars(retained);
  }
  return WriteWholeElement(*this, CmGen::OVTZIRK_1_1001_TimeStamp::Element::kTimeStamp, nullptr,
                           {{StampAttribute::kTime, ElementValue::FromText(time)},
                            {StampAttribute::kIsedit, ElementValue::Boolean(edit)},
                            {StampAttribute::kId, ElementValue::Text(GetFieldName())},
                            {StampAttribute::kMaxlength, ElementValue::Int32(length)},
                            {StampAttribute::kSize, ElementValue::Int32(length)},
                            {StampAttribute::kChangeop, ElementValue::FromAnsiStr(change)}});
}

HRESULT CXMLTimeStamp::ReadValue(const char* posted, CJuxValue* value, CJuxValue* result,
                                 const char*) {
  if (value == nullptr) return E_POINTER;
  // Without `result` the base and the target of the parse are the same object.
  CJuxValue* out = result != nullptr ? result : value;
  DropResult("starting the read-back", ResetState(1, 0, nullptr, false, false));
  const WytGuiBase::AnsiStr text(posted != nullptr ? posted : "");
  const std::string key = NumberInputKey(attribute_definition_);
  // Handled before the parser, so clearing the field is never refused and also ends the display of
  // an earlier refused text.
  if (text.IsEmpty()) {
    JuxLib::SetStatusValue(*out, OLE_E_BLANK);
    DropResult("forgetting a retained time", RemoveRetainedInput(*this, key));
    return S_OK;
  }
  HRESULT status = S_OK;
  ReadTimeOfDay(text, *value, out, &status);
  // A good text must drop the retained one, or the next edit would show the old refused text over
  // the new value. A read-only control retains nothing, but the failure is returned all the same.
  if (SUCCEEDED(status)) {
    DropResult("forgetting a retained time", RemoveRetainedInput(*this, key));
  } else if (!IsReadOnly()) {
    DropResult("retaining a posted time", SetRetainedInput(*this, key, text.GetChars()));
  }
  return status;
}

HRESULT CXMLTimeStamp::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                                     std::uint8_t*) {
  if (request == nullptr) return E_POINTER;
  // The control is its own IGenQueryValue, so the search input comes from GenQueryValue below.
  return HandleInputQueryRequest(*this, *this, "Number", *request);
}

HRESULT CXMLTimeStamp::GenQueryValue(const CJuxValue& value, std::int32_t, std::int32_t) {
  return WriteTimeStamp(value);
}

HRESULT CXMLTimeStamp::ReadQuery(const char* posted, const char* current,
                                 WytGuiBase::AnsiStr* query, const char* field_name) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  const auto read_bounds = [this](QueryCondition& cond) {
    JuxLib::CJuxValueArray texts;
    JuxLib::CJuxValueArray names;
    // Entries that cannot be fetched are none posted.
    DropResult("fetching the posted times", ReadValuesEx(&texts, &names, 0));
    // A bound that is not posted stays blank.
    CJuxValue bounds[2];
    for (std::uint32_t i = 0; i < names.GetCount() && i < texts.GetCount(); ++i) {
      const std::string_view name = JuxLib::CJuxString::GetWordChars(names[i]);
      // Other fields of the search form, such as the operator list "1", are passed over.
      if (name != "2" && name != "3") continue;
      CJuxValue& bound = bounds[name == "2" ? 0 : 1];
      HRESULT status = S_OK;
      ReadTimeOfDay(JuxLib::CJuxString::ToAnsiStr(texts[i]), CJuxValue(bound), &bound, &status);
      if (FAILED(status)) return status;
    }
    // Reached only when every posted bound has been read, so a bad "3" after a good "2" leaves
    // both values of the condition as they were.
    cond.value1 = bounds[0];
    cond.value2 = bounds[1];
    return S_OK;
  };
  return ReadNumberQuery(QS_INTEGER, posted, current, field_name, read_bounds, *query);
}
