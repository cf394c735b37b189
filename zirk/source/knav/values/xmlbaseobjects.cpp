// The enumeration and object values of the generic field control.
#include "framework/changeoption.h"
#include "h/elementvalue.h"
#include "values/objectvaluecontext.h"
#include "values/xmlbase.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Attribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

// The text of the entry numbered `number`; "" when no entry has it.
std::string EntryTextOf(StringValueContext& values, std::int64_t number) {
  const JuxLib::CJuxValueArray& entries = values.Entries();
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    if (EnumEntryNumber(entries[i]) == number) return values.EntryText(entries[i]);
  }
  return "";
}

}  // namespace

HRESULT CXMLBase::WriteEnumeration(const CJuxValue& given) {
  StringValueContext values = EnumerationValues(enum_sort_order.ToInteger());
  CJuxValue value = given;
  if (GetNotNullOption() && !JuxLib::HasValue(value)) value = values.FirstOfferedValue();
  const bool has_value = JuxLib::HasValue(value);
  const std::string text = has_value ? EntryTextOf(values, value.ToInteger()) : "";
  const ElementValue content = ElementValue::FromText(text);
  if (!IsEditState()) {
    if (text.empty()) return S_OK;
    if (const HRESULT hr = WriteElement(Element::kViewString, &content, {}); FAILED(hr)) {
      return hr;
    }
    return CmGen::CloseSchemaElement(*this);
  }
  const WytGuiBase::AnsiStr change = ::GetChangeOption(*this);
  if (const HRESULT hr =
          WriteEditEnum(has_value ? ElementValue::Int64(value.ToInteger()) : ElementValue(),
                        content, ElementValue::FromAnsiStr(change));
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = values.WriteOptionList(value, !has_value, CJuxValue()); FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLBase::WriteObject(const CJuxValue& value) {
  const auto object = CJuxObject::FromValue(value.Scalar());
  const bool has_object = JuxLib::HasValue(object);
  CJuxValue shown;
  DropResult("naming the object", GetDisplayValue(&value, &shown));
  const ElementValue text = ElementValue::FromString(shown);
  if (!IsEditState()) {
    if (!has_object) return S_OK;
    if (const HRESULT hr = WriteViewObject(text); FAILED(hr)) return hr;
    return CmGen::CloseSchemaElement(*this);
  }
  const CJuxString address = has_object ? object.GetAddress() : CJuxString();
  const WytGuiBase::AnsiStr change = ::GetChangeOption(*this);
  if (const HRESULT hr = WriteEditObject(ElementValue(), ElementValue::FromString(address), text,
                                         ElementValue(), ElementValue::FromAnsiStr(change));
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}
