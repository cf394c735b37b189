#include "values/enumedit.h"

#include "framework/changeoption.h"
#include "framework/controlparametertext.h"
#include "h/elementvalue.h"
#include "wytgui/numbers.h"

using JuxLib::CJuxValue;
using Attribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

std::string EntryTextOf(const StringValueContext& values, std::int64_t number) {
  const JuxLib::CJuxValueArray& entries = values.Entries();
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    if (EnumEntryNumber(entries[i]) == number) {
      return GetEnumEntryText(values, values.Context().GetTransaction(), entries[i]);
    }
  }
  return WytGuiBase::Hyper2Str(number);
}

HRESULT WriteSelection(StringValueContext& values, const CJuxValue& value, bool has_value,
                       const std::string& text, bool with_options) {
  UICtx& context = values.Context();
  const CmGen::OVTZIRK_1_1001_SchemaBase& writer = values.Writer();
  const ElementValue content = ElementValue::FromText(text);
  CJuxValue placeholder;
  GetControlParameterText(context, &placeholder, "Placeholder");
  if (const HRESULT hr = writer.WriteElement(
          Element::kEditEnum, nullptr,
          {{Attribute::kIntvalue,
            has_value ? ElementValue::Int64(value.ToInteger()) : ElementValue()},
           {Attribute::kDefaultstr, content},
           {Attribute::kChangeop, ElementValue::FromAnsiStr(GetChangeOption(context))},
           {Attribute::kPlaceholder, ElementValue::FromString(placeholder)}});
      FAILED(hr)) {
    return hr;
  }
  if (with_options) {
    if (const HRESULT hr = values.WriteOptionList(value, !has_value, CJuxValue()); FAILED(hr)) {
      return hr;
    }
  }
  return CmGen::CloseSchemaElement(writer);
}

}  // namespace

HRESULT WriteEnumEdit(StringValueContext& values, const CJuxValue& value, bool with_options) {
  const bool has_value = JuxLib::HasValue(value);
  const std::string text = has_value ? EntryTextOf(values, value.ToInteger()) : "";
  if (values.Context().IsEditState()) {
    return WriteSelection(values, value, has_value, text, with_options);
  }
  if (!has_value) return S_OK;
  const ElementValue content = ElementValue::FromText(text);
  if (const HRESULT hr = values.Writer().WriteElement(Element::kViewString, &content, {});
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(values.Writer());
}
