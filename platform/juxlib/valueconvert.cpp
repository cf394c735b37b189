/*
 * Converts one value to a requested kernel type, and reads and edits single list elements.
 * ConvertValue picks the word to convert, settles unset values and status words, then passes the
 * rest to a helper for the target type. That helper branches on the source's tag, parses or
 * formats, and ends with a value and S_OK or with the mismatch status in both `out` and the return
 * code. Texts are taken whole or refused, and KernelText makes the text forms that string
 * conversion uses.
 */
#include "juxlib/valueconvert.h"

#include "h/juxvaluearray.h"
#include "juxlib/objectimp.h"
#include "wytgui/datetime.h"
#include "wytgui/numbers.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace JuxLib {
namespace {

// A leading blank or plus sign is refused on the first character, and the stop position must equal
// the length, so a text read only in part gives nothing.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  std::size_t stop = 0;
  if (text.empty() || text.front() == ' ' || text.front() == '+') return std::nullopt;
  if (WytGuiBase::Str2Hyper(text, value, true, 20, &stop) != 0 || stop != text.size()) {
    return std::nullopt;
  }
  return value;
}

// A decimal text with "." read independently of the user's separators.
std::optional<double> ParseFloat(const std::string& text) {
  // strtod would itself skip a leading blank and read hexadecimal floats such as "0x1p3", so both
  // are turned away beforehand.
  if (text.empty() || text.front() == ' ' || text.find_first_of("xXpP") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // For "1.5kg" strtod stops at the "k", short of the end, and the text is refused. The finite
  // check drops "inf", "nan" and overflowing texts such as "1e999".
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The match is exact, so "True" or "1 " gives no value.
std::optional<bool> ParseBoolean(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// "YYYY-MM-DD", optionally followed by " " or "T" and "HH:MM:SS".
std::optional<WytGuiBase::DateTime> ParseDateTime(std::string_view text) {
  // Reads a fixed run of digits without a bounds check; the length test below must come before any
  // call.
  auto number = [&](std::size_t at, std::size_t digits) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  // Only these two lengths pass, which keeps each fixed index below inside the text: the last
  // digit read is at 18. A fraction or zone suffix changes the length and is refused.
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  WytGuiBase::DateTime result;
  auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day) return std::nullopt;
  result.year = *year;
  result.month = *month;
  result.day = *day;
  if (text.size() == 19) {
    if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') {
      return std::nullopt;
    }
    auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!hour || !minute || !second) return std::nullopt;
    result.hour = *hour;
    result.minute = *minute;
    result.second = *second;
  }
  // The digit checks let a month of 13 through; ranges are left to this call.
  if (!WytGuiBase::IsValidDateTime(result)) return std::nullopt;
  return result;
}

std::string FormatFloat(double value) {
  // Large values come out with an exponent, such as "1e+30", and need no ".0". The "n" in the
  // search below also keeps "nan" and "inf" as they are.
  std::string text = fmt::format("{}", value);
  // fmt writes integral values without a fraction ("3"); a float keeps one.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

std::string FormatDateTime(const CJuxValue& value) {
  CJuxDateTime date_time;
  // Assigning through the base reference uses CJuxValue's own operator, so no conversion is asked
  // for; the tag must already be kDateTime, as it is in KernelText.
  static_cast<CJuxValue&>(date_time) = value;
  WytGuiBase::DateTime fields;
  date_time.Unpack(fields);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", fields.year, fields.month, fields.day,
                     fields.hour, fields.minute, fields.second);
}

HRESULT Mismatch(CJuxValue& out) {
  out = CJuxValue();
  SetStatusValue(out, DISP_E_TYPEMISMATCH);
  return DISP_E_TYPEMISMATCH;
}

// `value` is a separate object before `out` changes, so it may have been read from `out` itself or
// from a list `out` holds.
HRESULT Done(CJuxValue& out, CJuxValue value) {
  out = std::move(value);
  return S_OK;
}

HRESULT ToString(const CJuxValue& value, CJuxValue& out) {
  if (value.GetTag() == JuxTag::kString) return Done(out, value);
  // An empty text means the value has no string form, hence the mismatch.
  const std::string text = KernelText(value);
  if (text.empty()) return Mismatch(out);
  return Done(out, CJuxString::FromCStr(text.c_str()));
}

// `tag` is the only difference between INTEGER and ENUM. A float 3.0 gives 3, while 3.5 leaves
// `number` unset and ends as a mismatch.
HRESULT ToNumber(JuxTag tag, const CJuxValue& value, CJuxValue& out) {
  std::optional<std::int64_t> number;
  switch (value.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
    case JuxTag::kBoolean:
      number = value.ToInteger();
      break;
    case JuxTag::kFloat: {
      const double real = ReadFloat(value);
      // Casting a double outside the 64-bit range is undefined, so the limit sits a little below
      // 2^63 (about 9.223e18). NaN fails the first comparison; infinity passes it and fails the
      // second.
      if (std::trunc(real) == real && std::fabs(real) < 9.2e18) {
        number = static_cast<std::int64_t>(real);
      }
      break;
    }
    case JuxTag::kString:
      number = ParseInteger(CJuxString::GetChars(value));
      break;
    default:
      break;
  }
  if (!number) return Mismatch(out);
  return Done(out, CJuxValue::InitWithPayload(tag, *number));
}

HRESULT ToBoolean(const CJuxValue& value, CJuxValue& out) {
  std::optional<bool> truth;
  switch (value.GetTag()) {
    case JuxTag::kBoolean:
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      truth = value.ToBoolean();
      break;
    case JuxTag::kFloat:
      // Zero of either sign is false; NaN compares unequal to zero and so counts as true.
      truth = ReadFloat(value) != 0.0;
      break;
    case JuxTag::kString:
      truth = ParseBoolean(CJuxString::GetChars(value));
      break;
    default:
      break;
  }
  if (!truth) return Mismatch(out);
  return Done(out, CJuxBoolean::FromBool(*truth));
}

HRESULT ToFloat(const CJuxValue& value, CJuxValue& out) {
  std::optional<double> number;
  switch (value.GetTag()) {
    case JuxTag::kFloat:
      return Done(out, value);
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      // Beyond 2^53 not every integer has a double of its own: 9007199254740993 becomes
      // 9007199254740992.
      number = static_cast<double>(value.ToInteger());
      break;
    case JuxTag::kString:
      number = ParseFloat(CJuxString::GetChars(value));
      break;
    default:
      break;
  }
  if (!number) return Mismatch(out);
  StoreFloat(out, *number);
  return S_OK;
}

HRESULT ToDateTime(const CJuxValue& value, CJuxValue& out) {
  if (value.GetTag() == JuxTag::kDateTime) return Done(out, value);
  if (value.GetTag() != JuxTag::kString) return Mismatch(out);
  const auto parsed = ParseDateTime(CJuxString::GetChars(value));
  if (!parsed) return Mismatch(out);
  return Done(out, CJuxDateTime::FromDateTime(*parsed));
}

// The first element of a list, or the value itself.
const CJuxValue& FirstElement(const CJuxValue& value) {
  if (!value.IsArray()) return value;
  // An empty list has no element 0 to refer to, so its scalar stands in. The result refers into
  // `value` and lasts no longer than it does.
  return value.GetValueCount() == 0 ? value.GetScalarEx() : CJuxValueArray::GetData(value)[0];
}

// kUnset tells ConvertValue that the type is not one of those matched by tag alone.
JuxTag TagOfType(CJuxType type) {
  switch (type) {
    case CJuxType::OBJECT:
      return JuxTag::kObject;
    case CJuxType::AGGREGATE:
      return JuxTag::kAggregate;
    case CJuxType::DICTIONARY:
      return JuxTag::kDictionary;
    case CJuxType::CONTENT:
      return JuxTag::kContent;
    case CJuxType::INTERFACE:
      return JuxTag::kInterface;
    default:
      return JuxTag::kUnset;
  }
}

}  // namespace

std::int64_t ReadInt64Payload(const CJuxValue& value) {
  // A word that owns a reference is taken to point to an Int64Box, so the caller must have checked
  // the tag first.
  if (!value.OwnsReference()) return value.GetPayload();
  const auto* box = static_cast<const Int64Box*>(value.GetPointer());
  return box != nullptr ? box->value : 0;
}

// The payload holds the double's bits, not its integral part: 1.0 is kept as 0x3FF0000000000000.
double ReadFloat(const CJuxValue& value) { return std::bit_cast<double>(ReadInt64Payload(value)); }

void StoreFloat(CJuxValue& value, double number) {
  value.SetInt64(JuxTag::kFloat, std::bit_cast<std::int64_t>(number));
}

std::string KernelText(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kString:
      return CJuxString::GetChars(value);
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return fmt::format("{}", value.ToInteger());
    case JuxTag::kFloat:
      return FormatFloat(ReadFloat(value));
    case JuxTag::kBoolean:
      return value.ToBoolean() ? "true" : "false";
    case JuxTag::kDateTime:
      return FormatDateTime(value);
    case JuxTag::kObject: {
      const auto key = Store::KeyOf(value);
      // An object without a store key has no address and gives the empty text, which ToString
      // turns into a mismatch.
      return key ? Address::FromID(key->id).ToString() : std::string();
    }
    default:
      return {};
  }
}

// Replacing is a delete followed by an insert at the same index: {a, b, c} with x at 1 goes
// through {a, c} to {a, x, c}. `list` is assigned only after each step has succeeded, so a failure
// returns before that.
HRESULT SetListElement(CJuxValue& list, const CJuxValue& value, std::uint32_t index) {
  CJuxValueArray elements;
  HRESULT result = HasValue(list) ? elements.Assign(list) : S_OK;
  if (FAILED(result)) return result;
  const std::uint32_t count = elements.GetCount();
  if (index > count) return DISP_E_BADINDEX;
  // Only the blank result removes; a null value with another result code is inserted like any
  // element. Removing at the count deletes nothing and still succeeds.
  const bool remove = IsNullValue(value) && value.GetResult() == OLE_E_BLANK;
  if (index < count) result = elements.Delete(index);
  if (SUCCEEDED(result) && !remove) result = elements.Insert(index, value);
  if (SUCCEEDED(result)) list = std::move(elements);
  return result;
}

CJuxValue GetListElement(const CJuxValue& list, std::uint32_t index) {
  if (index >= list.GetValueCount()) return CJuxValue();
  return CJuxValueArray::GetData(list)[index];
}

HRESULT ConvertValue(CJuxType type, const CJuxValue& value, CJuxValue& out) {
  // This comes before the checks for unset values, so a blank or a status word is copied here with
  // S_OK.
  if (type == CJuxType::EMPTY || IsListType(type)) {
    out = value;
    return S_OK;
  }
  const JuxTag handle_tag = TagOfType(type);
  const CJuxValue& source =
      handle_tag != JuxTag::kUnset ? FirstElement(value) : value.GetScalarEx();
  const HRESULT status = source.GetResult();
  // Testing for unset values before the type switch makes an empty text blank for FLOAT or
  // DATETIME too, instead of a mismatch in the parser.
  if (FAILED(status) ||
      (source.GetTag() == JuxTag::kString && CJuxString::GetChars(source)[0] == 0)) {
    out = CJuxValue();
    if (status != OLE_E_BLANK && FAILED(status)) SetStatusValue(out, status);
    return FAILED(status) ? status : OLE_E_BLANK;
  }
  if (handle_tag != JuxTag::kUnset) {
    // These kinds do not convert into one another; the tag has to match exactly.
    if (source.GetTag() != handle_tag) return Mismatch(out);
    return Done(out, source);
  }
  switch (type) {
    case CJuxType::STRING:
      return ToString(source, out);
    case CJuxType::INTEGER:
      return ToNumber(JuxTag::kInteger, source, out);
    case CJuxType::ENUM:
      return ToNumber(JuxTag::kEnum, source, out);
    case CJuxType::BOOLEAN:
      return ToBoolean(source, out);
    case CJuxType::FLOAT:
      return ToFloat(source, out);
    case CJuxType::DATETIME:
      return ToDateTime(source, out);
    default:
      return Mismatch(out);
  }
}

}  // namespace JuxLib
