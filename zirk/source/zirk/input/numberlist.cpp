#include "input/numberlist.h"

#include "h/droppedresult.h"
#include "wytgui/ansichar.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// An optional "-" and digits only, within 32 bits.
std::optional<std::int32_t> ReadPiece(std::string_view piece) {
  const std::string_view digits = piece.starts_with('-') ? piece.substr(1) : piece;
  if (digits.empty() || !std::ranges::all_of(digits, WytGuiBase::AnsiChar::IsNumeric)) {
    return std::nullopt;
  }
  std::int32_t number = 0;
  if (WytGuiBase::Str2Long(piece, number) != 0) return std::nullopt;
  return number;
}

}  // namespace

HRESULT SplitNumberList(std::string_view text, JuxLib::CJuxValueArray& numbers) {
  std::vector<JuxLib::CJuxValue> values;
  if (!text.empty()) {
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find('_', start);
      const std::optional<std::int32_t> number = ReadPiece(text.substr(start, end - start));
      if (!number) return E_INVALIDARG;
      values.push_back(JuxLib::CJuxInteger::FromInt64(*number));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  JuxLib::CJuxValueArray list;
  if (HRESULT hr = list.Assign(JuxLib::CJuxType::INTEGER, values.data(),
                               static_cast<std::uint32_t>(values.size()));
      FAILED(hr)) {
    return hr;
  }
  numbers = std::move(list);
  return S_OK;
}

JuxLib::CJuxValueArray& SplitNumberList(JuxLib::CJuxValueArray& result, std::string_view text,
                                        JuxLib::CJuxValue* first) {
  result = JuxLib::CJuxValueArray();
  if (text.empty()) return result;
  bool to_first = first != nullptr;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('_', start);
    std::int32_t number = 0;
    if (WytGuiBase::Str2Long(text.substr(start, end - start), number) != 0) number = 0;
    const JuxLib::CJuxValue value = JuxLib::CJuxInteger::FromInt64(number);
    if (to_first) {
      *first = value;
      to_first = false;
    } else {
      DropResult("adding a number of the index text", result.Append(value));
    }
    if (end == std::string_view::npos) return result;
    start = end + 1;
  }
}

std::string JoinNumberList(const JuxLib::CJuxValue& list) {
  std::string text;
  const JuxLib::CJuxValue* values = JuxLib::CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    if (i > 0) text += '_';
    text += std::to_string(values[i].ToInteger());
  }
  return text;
}
