/*
 * Shows a number of seconds as days, hours, minutes and seconds in one element, and reads such
 * unit fields back into seconds. Viewing, editing and the search form's value all end in
 * WriteTimeSpan, and the omit options decide which units are labelled there. ReadValue takes one
 * unit per call and carries the running sum in the value, so the calls have to run from days down
 * to seconds. ReadQuery instead gathers the unit fields at once, adds them up to a lower and an
 * upper bound and leaves the condition to the shared number reader.
 */
#include "values/xmltimespan.h"

#include "framework/changeoption.h"
#include "framework/controltelemetry.h"
#include "framework/optiontexts.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtools.h"
#include "query/numberqueryreader.h"
#include "query/refusedinput.h"
#include "values/queryinput.h"
#include "values/retainedinput.h"
#include "values/wholeelement.h"
#include "wytgui/numbers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

using JuxLib::CJuxValue;
using SpanAttribute = CmGen::OVTZIRK_1_1001_TimeSpan::Attribute;

namespace {

// With this bit in the control's flags, ReadValue still refuses a text that is no number but does
// not keep it.
constexpr std::uint64_t kFlagNoRetainedInput = 8;

// A unit's number, absent when 0.
ElementValue Unit(std::uint64_t number) {
  return number != 0 ? ElementValue::Int64(static_cast<std::int64_t>(number)) : ElementValue();
}

// A unit's label, absent when the unit is omitted.
ElementValue UnitLabel(bool omitted, JuxLib::CJuxStringCache* label) {
  return omitted ? ElementValue() : ElementValue::Text(label->GetChars());
}

}  // namespace

// Gives 6 for an attribute with multiple values and 4 for a single one.
std::uint32_t CXMLTimeSpan::ValueLayoutWord(const JuxLib::CJuxTransaction& transaction,
                                            const CJuxValue& definition) {
  const CJuxValue type =
      JuxLib::CJuxObject::FromValue(definition).GetAttribute(transaction, *JuxRef_attrtype());
  return JuxTools::IsMultipleAttribute(transaction, definition, type) ? 4 + 2 : 4;
}

HRESULT CXMLTimeSpan::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  const HRESULT bound = CXMLTimeSpanBase::BindAttribute(attribute, name, reserved);
  // The layout word is set even when the base class reports a failure, whose code is still
  // returned. A null attribute leaves the word as it was.
  if (attribute != nullptr) layout_word_ = ValueLayoutWord(GetTransaction(), *attribute);
  return bound;
}

HRESULT CXMLTimeSpan::ViewValue(const CJuxValue* value) {
  if (value == nullptr) return E_POINTER;
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  return WriteTimeSpan(*value);
}

HRESULT CXMLTimeSpan::EditValue(const CJuxValue* value, const char* field_name) {
  if (value == nullptr) return E_POINTER;
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteTimeSpan(*value);
}

// Read anew on each call, by writing and read-back alike. Both must judge the omissions the same
// way, or a unit that is not shown would be waited for when the sum starts.
TimeSpanOmissions CXMLTimeSpan::GetOmissions() {
  return {.days = GetBooleanOption(*this, "omitdays"),
          .hours = GetBooleanOption(*this, "omithours"),
          .minutes = GetBooleanOption(*this, "omitminutes"),
          .seconds = GetBooleanOption(*this, "omitseconds")};
}

HRESULT CXMLTimeSpan::WriteTimeSpan(const CJuxValue& value) {
  const TimeSpanOmissions omit = GetOmissions();
  const bool empty = JuxLib::IsEmptyValue(value);
  const std::int64_t span = empty ? 0 : value.ToInteger();
  // A negative span has no units: it is shown whole as seconds.
  TimeSpanParts parts;
  // The split works on unsigned numbers, where a negative span would wrap to a huge one. With no
  // unit omitted, 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds.
  if (span >= 0) {
    parts = SplitTimeSpan(static_cast<std::uint64_t>(span), omit);
  }
  const bool larger_units = parts.days != 0 || parts.hours != 0 || parts.minutes != 0;
  ElementValue seconds;
  if (!empty && span < 0) {
    seconds = ElementValue::Int64(span);
  } else if (!empty && (parts.seconds != 0 || !larger_units)) {
    seconds = ElementValue::Int64(static_cast<std::int64_t>(parts.seconds));
  }
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  // A view can be drawn as an input too, when the flags ask for it.
  const bool edit = IsEditState() || (GetFlags() & kFlagViewAsInput) != 0;
  return WriteWholeElement(
      *this, CmGen::OVTZIRK_1_1001_TimeSpan::Element::kTimeSpan, nullptr,
      {{SpanAttribute::kIsedit, ElementValue::Boolean(edit)},
       {SpanAttribute::kId, ElementValue::Text(GetFieldName())},
       {SpanAttribute::kSD, UnitLabel(omit.days, JuxStringRef_StrDays())},
       {SpanAttribute::kSH, UnitLabel(omit.HoursOmitted(), JuxStringRef_StrHours())},
       {SpanAttribute::kSM, UnitLabel(omit.MinutesOmitted(), JuxStringRef_StrMinutes())},
       {SpanAttribute::kSS, UnitLabel(omit.seconds, JuxStringRef_StrSeconds())},
       {SpanAttribute::kD, Unit(parts.days)},
       {SpanAttribute::kH, Unit(parts.hours)},
       {SpanAttribute::kM, Unit(parts.minutes)},
       {SpanAttribute::kS, seconds},
       {SpanAttribute::kChangeop, ElementValue::FromAnsiStr(change)}});
}

// Adds one unit to the seconds gathered so far. With nothing omitted, "1" in field "0" gives
// 86400, and "2" in field "1" then gives 7200 + 86400 = 93600. The sum is taken from `value` even
// when the answer goes to `result`, so a caller using both has to pass the result back in as the
// next value.
HRESULT CXMLTimeSpan::ReadValue(const char* posted, CJuxValue* value, CJuxValue* result,
                                const char* field_name) {
  if (value == nullptr) return E_POINTER;
  CJuxValue* out = result != nullptr ? result : value;
  DropResult("starting the read-back", ResetState(1, 0, nullptr, false, false));
  const TimeSpanOmissions omit = GetOmissions();
  const std::string_view unit_name = field_name != nullptr ? field_name : "";
  std::int64_t sum = value->ToInteger();
  bool fresh = JuxLib::IsEmptyValue(*value);
  std::int64_t unit = 0;
  // The first shown unit starts the sum afresh.
  const auto start_when = [&](bool starts) {
    if (!starts) return;
    sum = 0;
    fresh = true;
  };
  // The first unit shown must drop the stored span, or the new numbers would be added to the old
  // ones: with days omitted, that falls to hours. Any other field name leaves the unit at 0, so a
  // posted number adds nothing to the sum.
  if (unit_name == "0") {
    unit = 86400;
    start_when(true);
  } else if (unit_name == "1") {
    unit = 3600;
    start_when(omit.days);
  } else if (unit_name == "2") {
    unit = 60;
    start_when(omit.HoursOmitted());
  } else if (unit_name == "3") {
    unit = 1;
    start_when(omit.MinutesOmitted());
  }
  // An empty unit passes the sum on unchanged. When nothing has been gathered yet the result is
  // blank and not 0, so that a span with all its fields empty stays empty.
  if (posted == nullptr || *posted == '\0') {
    if (fresh) {
      JuxLib::SetStatusValue(*out, OLE_E_BLANK);
    } else {
      *out = JuxLib::CJuxInteger::FromInt64(sum);
    }
    return S_OK;
  }
  std::uint64_t number = 0;
  // On a refusal the output is not written, so the sum so far stays as it was; the typed text is
  // kept under the attribute's key unless the field is read-only or the flag forbids it.
  if (WytGuiBase::Str2UHyper(posted, number, 12) != 0) {
    const HRESULT refused = RefusePostedText();
    if (!IsReadOnly() && (GetFlags() & kFlagNoRetainedInput) == 0) {
      DropResult("keeping the refused span",
                 SetRetainedInput(*this, NumberInputKey(attribute_definition), posted));
    }
    return refused;
  }
  *out = JuxLib::CJuxInteger::FromInt64(unit * static_cast<std::int64_t>(number) + sum);
  return S_OK;
}

HRESULT CXMLTimeSpan::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                                    std::uint8_t*) {
  if (request == nullptr) return E_POINTER;
  return HandleInputQueryRequest(*this, *this, "Number", *request);
}

// Starts no state of its own, so whether the element is an input follows from the state and flags
// in force.
HRESULT CXMLTimeSpan::GenQueryValue(const CJuxValue& value, std::int32_t, std::int32_t) {
  return WriteTimeSpan(value);
}

HRESULT CXMLTimeSpan::DoDefault(const JuxLib::CJuxDictionary*, CJuxValue*, CJuxValue*) {
  return S_OK;
}

namespace {

// Seconds of a unit field "0" to "3"; 0 for any other unit.
std::int64_t UnitSeconds(std::string_view unit) {
  static constexpr std::int64_t kSeconds[] = {86400, 3600, 60, 1};
  if (unit.size() != 1 || unit[0] < '0' || unit[0] > '3') return 0;
  return kSeconds[unit[0] - '0'];
}

// Adds the posted unit fields to the bounds; a unit text that is no number
// is refused.
HRESULT SumSpanBounds(const JuxLib::CJuxValueArray& texts, const JuxLib::CJuxValueArray& names,
                      QueryCondition& cond) {
  std::optional<std::int64_t> bounds[2];
  std::int64_t multiplier = 0;
  for (std::uint32_t i = 0; i < names.GetCount() && i < texts.GetCount(); ++i) {
    const std::string_view name = JuxLib::CJuxString::GetWordChars(names[i]);
    const std::string_view text = JuxLib::CJuxString::GetWordChars(texts[i]);
    const std::size_t split = name.find('_');
    // An empty field is passed over and does not count as 0, so a bound with no unit filled in
    // stays open.
    if (text.empty() || split == std::string_view::npos) continue;
    if (const std::int64_t seconds = UnitSeconds(name.substr(split + 1)); seconds != 0) {
      multiplier = seconds;
    }
    std::int32_t number = 0;
    std::size_t stop = 0;
    // The whole text has to be the number: "12x" stops after two characters and is refused.
    if (WytGuiBase::Str2Long(text, number, &stop) != 0 || stop != text.size()) {
      return RefusePostedText();
    }
    const std::string_view prefix = name.substr(0, split);
    if (prefix != "2" && prefix != "3") continue;
    // In 64 bits: 30,000 days of seconds are past 32.
    std::optional<std::int64_t>& bound = bounds[prefix == "2" ? 0 : 1];
    // The first number sets the bound, so a typed "0" makes a bound of 0, which differs from none.
    bound = bound.value_or(0) + static_cast<std::int64_t>(number) * multiplier;
  }
  cond.value1 = bounds[0] ? JuxLib::CJuxInteger::FromInt64(*bounds[0]) : CJuxValue();
  cond.value2 = bounds[1] ? JuxLib::CJuxInteger::FromInt64(*bounds[1]) : CJuxValue();
  return S_OK;
}

}  // namespace

HRESULT CXMLTimeSpan::ReadQuery(const char* posted, const char* current, WytGuiBase::AnsiStr* query,
                                const char* field_name) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  // The bounds are fetched in a callback, which the number reader is given along with the
  // operator's texts; to it a span is an ordinary integer of seconds.
  const auto read_bounds = [this](QueryCondition& cond) {
    JuxLib::CJuxValueArray texts;
    JuxLib::CJuxValueArray names;
    // Entries that cannot be fetched are none posted.
    DropResult("fetching the posted span", ReadValuesEx(&texts, &names, 0));
    return SumSpanBounds(texts, names, cond);
  };
  return ReadNumberQuery(QS_INTEGER, posted, current, field_name, read_bounds, *query);
}
