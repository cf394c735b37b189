/*
 * Turns a posted text into a value of the kind the caller's value already holds. ReadRecordedValue
 * picks a reader by the value's tag, and the readers assign only once the text has been accepted,
 * so a refused text leaves the old value in place. Refusals become one kernel error at the end,
 * while failed object lookups keep their own HRESULT.
 */
#include "generation/testdata/recordingread.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/literalreader.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "wytgui/datetime.h"

#include <charconv>
#include <string>
#include <string_view>
#include <utility>

using JuxLib::CJuxValue;

namespace {

// from_chars stops at the first character it can't use, so the end check is what refuses "12x";
// blanks or a "+" in front fail too.
bool ReadWhole(std::string_view text, std::int32_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ReadInteger(std::string_view text, CJuxValue& value) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  value = JuxLib::CJuxInteger::FromInt64(number);
  return true;
}

bool ReadDate(std::string_view text, CJuxValue& value) {
  WytGuiBase::DateTime date;
  // The length check comes first, as it keeps the indexing and substr calls in range. "2024-3-05"
  // has nine characters and is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ReadWhole(text.substr(0, 4), date.year) || !ReadWhole(text.substr(5, 2), date.month) ||
      !ReadWhole(text.substr(8, 2), date.day)) {
    return false;
  }
  const JuxLib::CJuxDateTime read = JuxLib::CJuxDateTime::FromDateTime(date);
  if (FAILED(read.GetResult())) return false;
  value = read;
  return true;
}

bool ReadFloat(std::string_view text, CJuxValue& value) {
  CJuxValue number;
  if (FAILED(ReadLiteral(text, JuxLib::CJuxTransaction(), number))) return false;
  // A literal without a fraction reads as an integer, so "3" is stored as 3.0 to keep the value a
  // float.
  if (number.GetTag() == JuxLib::JuxTag::kInteger) {
    JuxLib::StoreFloat(value, static_cast<double>(number.ToInteger()));
    return true;
  }
  if (number.GetTag() != JuxLib::JuxTag::kFloat) return false;
  value = std::move(number);
  return true;
}

// S_FALSE for a text that is no object address.
HRESULT ReadObject(std::string_view text, CJuxValue& value) {
  if (text.empty()) {
    value = CJuxValue();
    return S_OK;
  }
  CJuxValue object;
  const HRESULT read = ReadLiteral(text, JuxLib::CJuxTransaction(), object);
  // A malformed literal or one of another kind is the text's fault and gives S_FALSE; other
  // failures go back unchanged.
  if (read == E_INVALIDARG || (SUCCEEDED(read) && object.GetTag() != JuxLib::JuxTag::kObject)) {
    return S_FALSE;
  }
  if (FAILED(read)) return read;
  value = std::move(object);
  return S_OK;
}

bool ReadLines(std::string_view text, CJuxValue& value) {
  JuxLib::CJuxValueArray lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The copy supplies the terminating null that a view into the middle of the text lacks.
    const std::string line(text.substr(0, end));
    if (FAILED(lines.Append(JuxLib::CJuxString::FromCStr(line.c_str())))) return false;
    // A final newline adds no line: "a\n\nb\n" gives "a", "" and "b", and an empty text an empty
    // list.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  value = lines;
  return true;
}

}  // namespace

HRESULT ReadRecordedValue(const char* posted, CJuxValue& value) {
  const std::string_view text = posted == nullptr ? "" : posted;
  bool read = true;
  switch (value.GetTag()) {
    case JuxLib::JuxTag::kInteger:
      read = ReadInteger(text, value);
      break;
    case JuxLib::JuxTag::kFloat:
      read = ReadFloat(text, value);
      break;
    case JuxLib::JuxTag::kDateTime:
      read = ReadDate(text, value);
      break;
    case JuxLib::JuxTag::kObject: {
      const HRESULT object = ReadObject(text, value);
      if (FAILED(object)) return object;
      // S_FALSE passes the FAILED test above, so only S_OK counts as read.
      read = object == S_OK;
      break;
    }
    case JuxLib::JuxTag::kArray:
      read = ReadLines(text, value);
      break;
    default:
      value = JuxLib::CJuxString::FromCStr(std::string(text).c_str());
  }
  if (read) return S_OK;
  return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrInvalidValue(), std::string(text).c_str());
}
