#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "query/datetimeliteral.h"
#include "query/datetimetext.h"
#include "values/xmldatetime.h"
#include "wytgui/datetime.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The posted texts of a date-time search field; an entry not posted is
// empty.
struct DateTimeEntries {
  std::string op;
  std::string date1;
  std::string time1;
  std::string date2;
  std::string time2;
};

DateTimeEntries SortDateTimeEntries(const JuxLib::CJuxValueArray& texts,
                                    const JuxLib::CJuxValueArray& names) {
  DateTimeEntries entries;
  for (std::uint32_t i = 0; i < names.GetCount() && i < texts.GetCount(); ++i) {
    const std::string_view name = JuxLib::CJuxString::GetWordChars(names[i]);
    std::string* slot = name == "1"     ? &entries.op
                        : name == "2_1" ? &entries.date1
                        : name == "2_2" ? &entries.time1
                        : name == "3_1" ? &entries.date2
                        : name == "3_2" ? &entries.time2
                                        : nullptr;
    if (slot != nullptr) *slot = JuxLib::CJuxString::ConvertToString(texts[i]);
  }
  return entries;
}

// The date, and the time when one is typed (else `default_time`), into
// `record`.
HRESULT ReadBound(const std::string& date, const std::string& time, const char* default_time,
                  WytGuiBase::DateTime& record) {
  if (!date.empty()) {
    if (const HRESULT hr = ParseDateText(date.c_str(), record); FAILED(hr)) return hr;
  }
  if (!time.empty()) return ParseTimeText(time.c_str(), record);
  return default_time != nullptr ? ParseTimeText(default_time, record) : S_OK;
}

WytGuiBase::DateTime EndOfDay(WytGuiBase::DateTime record) {
  record.hour = 23;
  record.minute = 59;
  record.second = 59;
  return record;
}

// `text` followed by the literal of each record in turn, between the parts.
HRESULT Compose(std::initializer_list<std::pair<const char*, const WytGuiBase::DateTime*>> parts,
                const char* end, WytGuiBase::AnsiStr& text) {
  for (const auto& [keyword, record] : parts) {
    text.Append(keyword);
    if (const HRESULT hr = FormatDateTimeLiteral(*record, text); FAILED(hr)) return hr;
  }
  text.Append(end);
  return S_OK;
}

HRESULT DateTimeCondition(DateTimeEntries entries, WytGuiBase::AnsiStr& text) {
  WytGuiBase::DateTime first;
  if (entries.op == "7") {
    if (!entries.date1.empty() && !entries.date2.empty()) {
      WytGuiBase::DateTime second;
      if (const HRESULT hr = ReadBound(entries.date1, entries.time1, nullptr, first); FAILED(hr)) {
        return hr;
      }
      if (const HRESULT hr = ReadBound(entries.date2, entries.time2, "23:59:59", second);
          FAILED(hr)) {
        return hr;
      }
      return Compose({{"$ >= ", &first}, {" AND $ <= ", &second}}, "", text);
    }
    if (entries.date1.empty() && entries.date2.empty()) return S_OK;
    if (!entries.date1.empty()) {
      entries.op = "5";
    } else {
      entries.op = "6";
      entries.date1 = entries.date2;
      entries.time1 = entries.time2;
    }
  }
  if (const HRESULT hr = ReadBound(entries.date1, entries.time1, nullptr, first); FAILED(hr)) {
    return hr;
  }
  if (entries.op == "3") return Compose({}, "$ IS NOT NULL ", text);
  if (entries.op == "4") return Compose({}, "$ IS NULL ", text);
  if (entries.date1.empty() || entries.op.size() != 1) return S_OK;
  const bool day = entries.time1.empty();
  const WytGuiBase::DateTime last = EndOfDay(first);
  switch (entries.op[0]) {
    case '1':
      if (!day) return Compose({{"$ = ", &first}}, "", text);
      return Compose({{"($ >= ", &first}, {" AND $ <= ", &last}}, ")", text);
    case '2':
      if (!day) return Compose({{"$ <> ", &first}}, "", text);
      return Compose({{"($ < ", &first}, {" OR $ > ", &last}}, ")", text);
    case '5':
      return Compose({{"$ >= ", &first}}, "", text);
    case '6':
      return Compose({{"$ <= ", day ? &last : &first}}, "", text);
    default:
      return S_OK;
  }
}

}  // namespace

HRESULT CXMLDateTime::ReadQuery(const char*, const char*, WytGuiBase::AnsiStr* query, const char*) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  WytGuiBase::AnsiStr text;
  if (const HRESULT hr = DateTimeCondition(SortDateTimeEntries(texts, names), text); FAILED(hr)) {
    return hr;
  }
  *query = text;
  return S_OK;
}
