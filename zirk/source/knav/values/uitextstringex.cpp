/*
 * Writes a string value as page markup and reads posted text back as a value or a search
 * condition. The edit state decides between a view delegated to UITextStringView and an input
 * element. The length limit kept by the constructor bounds both the input and ReadText, and
 * through ReadText each text that ReadQuery takes in.
 */
#include "values/uitextstringex.h"

#include "framework/stringview.h"
#include "h/juxrefs.h"
#include "query/stringtext.h"
#include "query/textqueryreader.h"
#include "values/inputelement.h"
#include "wytgui/ansistr.h"

#include <algorithm>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

std::string FirstCharacter(const char* text) {
  const WytGuiBase::AnsiStr chars(text != nullptr ? text : "");
  // GetByteInx(1) is the byte offset where the second character begins, so a text that starts with
  // a two-byte character yields both of its bytes and not half of it.
  return std::string(chars.View().substr(0, chars.GetByteInx(1)));
}

UITextStringEx::UITextStringEx(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                               std::int32_t max_length, const char* column_width)
    : UITextTemplate(context, writer),
      max_length_(max_length > 0 ? max_length : kDefaultMaxLength),
      column_width_(column_width != nullptr ? column_width : "") {}

HRESULT UITextStringEx::FormatValue(const CJuxValue& value) {
  if (!context_.IsEditState()) return UITextStringView(context_, writer_).FormatValue(value);
  CJuxString converted;
  // The shown width is the smaller of the limit and 70: a limit of 20 gives 20 and 20, a limit of
  // 300 gives 300 and 70.
  return WriteInputElement(
      context_, writer_, Element::kEditString, StringValueChars(value, converted),
      {max_length_, std::min(max_length_, kMaxInputSize)}, column_width_.c_str());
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
  // Tested before the group mode, so `text` is not looked at for the group without a value.
  if (is_null) {
    return WriteTextElement(Element::kViewString,
                            CJuxString::GetChars(JuxStringRef_StrInvalidDateTime()->GetString()));
  }
  if (group_mode == kGroupByFirstCharacter) {
    return WriteTextElement(Element::kViewString, FirstCharacter(text).c_str());
  }
  return WriteTextElement(Element::kViewString, text);
}
