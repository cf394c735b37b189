#include "values/inputelement.h"

#include "framework/changeoption.h"
#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "values/controlparametertext.h"

#include <cstring>
#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Attribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;

namespace {

// The item's own width for its input: its context value 3 when it is a
// text without "%"; `preset` otherwise. A set value of another kind means
// the item asks for no width at all.
std::string ColumnWidth(UICtx& context, const char* preset) {
  const std::string fallback = preset != nullptr ? preset : "";
  CJuxValue value;
  if (context.GetContextValue(3, &value) != S_OK || !JuxLib::HasValue(value)) {
    return fallback;
  }
  if (value.Scalar().GetTag() != JuxLib::JuxTag::kString) return "";
  const char* text = CJuxString::GetChars(value.Scalar());
  if (text == nullptr || std::strchr(text, '%') != nullptr) return fallback;
  return text;
}

// The option's text; a number converts to a string of its own, which must
// outlive the characters read from it.
std::string OptionText(const CJuxValue& option) {
  const CJuxString text = CJuxString::FromValue(option.Scalar());
  const char* chars = CJuxString::GetChars(text);
  return chars != nullptr ? chars : "";
}

std::string TextOption(UICtx& context, const char* name) {
  CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  return OptionText(option);
}

std::string PlaceholderOption(UICtx& context) {
  CJuxValue option;
  GetControlParameterText(context, &option, "Placeholder");
  return OptionText(option);
}

bool OptionIsTrue(UICtx& context, const char* name) {
  CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  return option.ToBoolean();
}

ElementValue OptionalInt(const std::optional<std::int32_t>& number) {
  return number ? ElementValue::Int32(*number) : ElementValue();
}

}  // namespace

HRESULT WriteInputElement(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                          std::uint8_t element, const char* text, InputWidth width,
                          const char* column_width) {
  const ElementValue content =
      text != nullptr && text[0] != '\0' ? ElementValue::Text(text) : ElementValue();
  const std::string columns = ColumnWidth(context, column_width);
  const WytGuiBase::AnsiStr change = GetChangeOption(context);
  // Most fields have no options: a page of them asks for none.
  const bool has_options = context.HasParameters();
  const std::string placeholder = has_options ? PlaceholderOption(context) : "";
  const std::string mask = has_options ? TextOption(context, "MaskPattern") : "";
  const std::string autocomplete = has_options ? TextOption(context, "InputAutocomplete") : "";
  const ElementValue multiline = has_options && OptionIsTrue(context, "UseMultiline")
                                     ? ElementValue::Boolean(true)
                                     : ElementValue();
  const ElementValue max_length = OptionalInt(width.max_length);
  const ElementValue size = OptionalInt(width.size ? width.size : width.max_length);
  const ElementValue column_value = ElementValue::FromText(columns);
  const ElementValue change_value = ElementValue::FromAnsiStr(change);
  const ElementValue placeholder_value = ElementValue::FromText(placeholder);
  const ElementValue mask_value = ElementValue::FromText(mask);
  const ElementValue autocomplete_value = ElementValue::FromText(autocomplete);
  const HRESULT opened = writer.WriteElement(element, &content,
                                             {{Attribute::kMaxlength, max_length},
                                              {Attribute::kSize, size},
                                              {Attribute::kColumnwidth, column_value},
                                              {Attribute::kChangeop, change_value},
                                              {Attribute::kPlaceholder, placeholder_value},
                                              {Attribute::kMaskpattern, mask_value},
                                              {Attribute::kInputautocomplete, autocomplete_value},
                                              {Attribute::kUsemultiline, multiline}});
  if (FAILED(opened)) {
    DropResult("writing a field input", opened);
    return S_OK;
  }
  DropResult("closing a field input", CmGen::CloseSchemaElement(writer));
  return S_OK;
}

JuxLib::CJuxString GetInputAutocompleteOption(UICtx& context) {
  CJuxValue option;
  GetControlParameterOr(context, &option, WytGuiBase::AnsiStr("InputAutocomplete"),
                        CJuxString::FromCStr("new-password"));
  return CJuxString::FromValue(option.Scalar());
}
