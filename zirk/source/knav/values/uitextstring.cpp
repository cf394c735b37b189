/*
 * Writes strings as read-only text or as edit inputs, checks posted strings against a length
 * limit, and writes the labels of string groups. Lengths are counted in UTF-8 characters, not
 * bytes: CharacterCount and FirstCharacter both step by SequenceLength, so the limit and the group
 * labels agree on what one character is.
 */
#include "values/uitextstring.h"

#include "h/juxrefs.h"
#include "values/inputelement.h"
#include "values/numbertext.h"

#include <algorithm>
#include <cstring>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

// The length of the UTF-8 sequence at `text` (which is not empty), or 1
// when the bytes there do not decode.
std::size_t SequenceLength(const unsigned char* text) {
  // Other lead bytes, such as 0xC0 or 0xF5, keep the length 1, so callers always move forward.
  const unsigned char lead = text[0];
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // The terminating zero fails this test too, so a sequence cut off by the end of the text, such
  // as E2 82 00, returns 1 and nothing past the terminator is read.
  for (std::size_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string FirstCharacter(const char* text) {
  if (text == nullptr || text[0] == '\0') return "";
  return std::string(text, SequenceLength(reinterpret_cast<const unsigned char*>(text)));
}

// "a" followed by a two-byte character counts as 2, and a null pointer as 0.
std::size_t CharacterCount(const char* text) {
  std::size_t count = 0;
  const auto* at = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  while (*at != '\0') {
    at += SequenceLength(at);
    ++count;
  }
  return count;
}

UITextStringEx::UITextStringEx(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                               std::int32_t max_length, const char* column_width)
    : UITextTemplate(context, writer),
      max_length_(max_length > 0 ? max_length : kDefaultMaxLength),
      column_width_(column_width != nullptr ? column_width : "") {}

HRESULT UITextStringEx::FormatValue(const CJuxValue& value) {
  const CJuxString text = CJuxString::FromValue(value);
  const char* chars = text.GetChars();
  // Edit mode comes before the null check because an unset value still needs an input to type in.
  if (context_.IsEditState()) {
    return WriteInputElement(context_, writer_, Element::kEditString, chars,
                             {max_length_, std::min(max_length_, kMaxInputSize)},
                             column_width_.c_str());
  }
  if (JuxLib::IsNullValue(value)) return S_OK;
  return WriteTextElement(Element::kViewString, chars);
}

HRESULT UITextStringEx::ParseText(const char* text, CJuxValue* out) {
  if (text == nullptr || text[0] == '\0') {
    *out = CJuxValue();
    return S_OK;
  }
  // Refused before `out` is assigned, so a text that is too long leaves the old value in place.
  if (CharacterCount(text) > static_cast<std::size_t>(max_length_)) return InvalidInputError();
  *out = CJuxString::FromCStr(text);
  return S_OK;
}

HRESULT UITextStringEx::WriteStringGroupLabel(bool is_null, const char* text,
                                              std::int32_t group_mode) {
  if (is_null) {
    return WriteTextElement(Element::kViewString,
                            CJuxString::GetChars(JuxStringRef_StrInvalidDateTime()->GetString()));
  }
  if (group_mode == kGroupByFirstCharacter) {
    return WriteTextElement(Element::kViewString, FirstCharacter(text).c_str());
  }
  return WriteTextElement(Element::kViewString, text);
}
