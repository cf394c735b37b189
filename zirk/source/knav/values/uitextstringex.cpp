#include "values/uitextstringex.h"

#include "h/juxrefs.h"
#include "query/stringtext.h"
#include "query/textqueryreader.h"
#include "values/inputelement.h"
#include "wytgui/ansistr.h"

#include <algorithm>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

// The kernel's text of `value`: a string's own characters (every field of
// a page asks), else those of its conversion into `converted`, which must
// outlive them.
const char* TextOf(const CJuxValue& value, CJuxString& converted) {
  if (value.GetTag() == JuxLib::JuxTag::kString) return CJuxString::GetChars(value);
  converted = CJuxString::FromValue(value);
  return converted.GetChars();
}

}  // namespace

std::string FirstCharacter(const char* text) {
  const WytGuiBase::AnsiStr chars(text != nullptr ? text : "");
  return std::string(chars.View().substr(0, chars.GetByteInx(1)));
}

UITextStringEx::UITextStringEx(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                               std::int32_t max_length, const char* column_width)
    : UITextTemplate(context, writer),
      max_length_(max_length > 0 ? max_length : kDefaultMaxLength),
      column_width_(column_width != nullptr ? column_width : "") {}

HRESULT UITextStringEx::FormatValue(const CJuxValue& value) {
  CJuxString converted;
  const char* chars = TextOf(value, converted);
  if (context_.IsEditState()) {
    return WriteInputElement(context_, writer_, Element::kEditString, chars,
                             {max_length_, std::min(max_length_, kMaxInputSize)},
                             column_width_.c_str());
  }
  if (JuxLib::IsNullValue(value)) return S_OK;
  return WriteTextElement(Element::kViewString, chars);
}

HRESULT UITextStringEx::ReadText(const char* text, CJuxValue* out) const {
  return ReadStringText(max_length_, text, out);
}

HRESULT UITextStringEx::ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src) {
  return ReadTextQuery(
      context_, QueryValueKind::kString,
      [this](const char* text, CJuxValue* value) { return ReadText(text, value); }, out, src);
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
