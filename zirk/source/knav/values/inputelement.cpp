/*
 * Writes one input element of a field page, with the field's text as content and its options as
 * attributes. WriteInputElement gathers its values first, through small readers that turn what is
 * not given into an absent value, and then opens and closes the element. The strings read on the
 * way stay in that function's locals until the element is written. A failure to write ends here
 * and is not passed on to the caller.
 */
#include "values/inputelement.h"

#include "framework/changeoption.h"
#include "framework/controlparametertext.h"
#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"

#include <cstring>
#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Attribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;

namespace {

// A text's value; absent for null or empty.
ElementValue NonEmptyText(const char* text) {
  return text != nullptr && text[0] != '\0' ? ElementValue::Text(text) : ElementValue();
}

// The item's own width for its input: its context value 3 when it is a
// text without "%", held in `held`; `preset` otherwise. A set value of
// another kind means the item asks for no width at all (null).
const char* ColumnWidth(UICtx& context, const char* preset, std::string& held) {
  // With a preset of "20", a context value "35" gives "35", "50%" or no value gives "20", and the
  // number 35 gives null, so that not even the preset is used.
  CJuxValue value;
  if (context.GetContextProperty(3, &value) != S_OK || !JuxLib::HasValue(value)) return preset;
  if (value.Scalar().GetTag() != JuxLib::JuxTag::kString) return nullptr;
  const char* text = CJuxString::GetChars(value.Scalar());
  if (text == nullptr || std::strchr(text, '%') != nullptr) return preset;
  // `value` ends with this function, so the answer points into the caller's string instead and
  // holds as long as that string is left unchanged.
  held = text;
  return held.c_str();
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

// A given 0 is still a number and is passed on; an empty optional alone becomes the absent value.
ElementValue OptionalInt(const std::optional<std::int32_t>& number) {
  return number ? ElementValue::Int32(*number) : ElementValue();
}

// The texts of the options an input carries.
struct InputOptions {
  std::string placeholder;
  std::string mask;
  std::string autocomplete;
  bool multiline = false;
};

InputOptions ReadInputOptions(UICtx& context) {
  // Most fields have no options: a page of them asks for none.
  if (!context.HasParameters()) return {};
  // The readers stand in the order of the struct's fields. Three of them give strings, so two that
  // changed places would still compile and fill the wrong attributes.
  return {PlaceholderOption(context), TextOption(context, "MaskPattern"),
          TextOption(context, "InputAutocomplete"), OptionIsTrue(context, "UseMultiline")};
}

}  // namespace

HRESULT WriteInputElement(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                          std::uint8_t element, const char* text, InputWidth width,
                          const char* column_width) {
  const ElementValue content = NonEmptyText(text);
  std::string held_columns;
  const ElementValue column_value = NonEmptyText(ColumnWidth(context, column_width, held_columns));
  const WytGuiBase::AnsiStr change = GetChangeOption(context);
  const InputOptions options = ReadInputOptions(context);
  // False is left absent rather than passed on as a false value.
  const ElementValue multiline = options.multiline ? ElementValue::Boolean(true) : ElementValue();
  const ElementValue max_length = OptionalInt(width.max_length);
  // InputWidth{29, absent} gives both attributes 29; {absent, 10} gives a size of 10 and no
  // maximum length; with both absent neither has a value.
  const ElementValue size = OptionalInt(width.size ? width.size : width.max_length);
  const ElementValue change_value = ElementValue::FromAnsiStr(change);
  const ElementValue placeholder_value = ElementValue::FromText(options.placeholder);
  const ElementValue mask_value = ElementValue::FromText(options.mask);
  const ElementValue autocomplete_value = ElementValue::FromText(options.autocomplete);
  const HRESULT opened = writer.WriteElement(element, &content,
                                             {{Attribute::kMaxlength, max_length},
                                              {Attribute::kSize, size},
                                              {Attribute::kColumnwidth, column_value},
                                              {Attribute::kChangeop, change_value},
                                              {Attribute::kPlaceholder, placeholder_value},
                                              {Attribute::kMaskpattern, mask_value},
                                              {Attribute::kInputautocomplete, autocomplete_value},
                                              {Attribute::kUsemultiline, multiline}});
  // This returns before the close below, which would otherwise act on an element that was never
  // opened.
  if (FAILED(opened)) {
    DropResult("writing a field input", opened);
    return S_OK;
  }
  DropResult("closing a field input", CmGen::CloseSchemaElement(writer));
  return S_OK;
}

// Names a default of its own, unlike the read of the same option in ReadInputOptions, so a caller
// gets "new-password" here where WriteInputElement would have no text.
JuxLib::CJuxString GetInputAutocompleteOption(UICtx& context) {
  CJuxValue option;
  GetControlParameterOr(context, &option, WytGuiBase::AnsiStr("InputAutocomplete"),
                        CJuxString::FromCStr("new-password"));
  return CJuxString::FromValue(option.Scalar());
}
