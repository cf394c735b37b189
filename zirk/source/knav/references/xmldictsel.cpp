#include "references/xmldictsel.h"

#include "framework/changeoption.h"
#include "framework/optionreaders.h"
#include "framework/stringview.h"
#include "h/juxrefs.h"
#include "h/rpcctx.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "references/scopedictionary.h"

#include <cstring>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using BaseAttribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;
using BaseElement = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

// The longest key a posted choice may name.
constexpr std::size_t kMaxKeyLength = 4096;

// The dictionary in the entry `name` of scope dictionary `number`.
CJuxDictionary ScopeEntry(UICtx& context, std::int32_t number, const char* name) {
  const CJuxDictionary scope = GetScopeDictionary(context, number);
  if (!JuxLib::HasValue(scope)) return {};
  return CJuxDictionary::FromValue(scope.GetEntryValue(name));
}

bool IsDictionary(const CJuxDictionary& dictionary) {
  return dictionary.GetTag() == JuxLib::JuxTag::kDictionary;
}

}  // namespace

HRESULT CXMLDictSel::BindAttribute(const CJuxValue* attribute, const char* name,
                                   std::uint64_t reserved) {
  if (HRESULT hr = CXMLDictSelBase::BindAttribute(attribute, name, reserved); FAILED(hr)) {
    return hr;
  }
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  entry_type = CJuxObject::FromValue(attribute_definition)
                   .GetAttributeValue(transaction, *JuxRef_attrtype());
  const CJuxObject type = CJuxObject::FromValue(entry_type);
  if (!JuxLib::HasValue(type)) return S_OK;
  const CJuxValue properties = type.GetAttribute(transaction, *JuxRef_aggrattributes());
  if (properties.GetValueCount() > 1) {
    key_property = JuxLib::GetListElement(properties, 0);
    text_property = JuxLib::GetListElement(properties, 1);
  }
  sort_mode = type.GetAttributeValue(transaction, *JuxRef_enumsortorder()).ToInteger();
  return S_OK;
}

void CXMLDictSel::GetEntryKeyAndText(const CJuxValue& entry, CJuxValue* key, CJuxValue* text) {
  const CJuxAggregate aggregate = CJuxAggregate::FromValue(entry);
  *key = CJuxValue();
  *text = CJuxValue();
  if (!JuxLib::HasValue(aggregate) || !JuxLib::HasValue(key_property)) return;
  *key = CJuxString::FromValue(aggregate.GetAttributeValue(CJuxObject::FromValue(key_property), 0));
  *text =
      CJuxString::FromValue(aggregate.GetAttributeValue(CJuxObject::FromValue(text_property), 0));
}

HRESULT CXMLDictSel::GetSourceDictionary(CJuxDictionary* dictionary) {
  *dictionary = CJuxDictionary();
  CJuxValue source;
  GetControlParameter(*this, &source, WytGuiBase::AnsiStr("Source"));
  const CJuxValue& named = source.Scalar();
  // A control line's text names the attribute by its address.
  CJuxObject attribute = CJuxObject::FromValue(named);
  if (named.GetType() == JuxLib::CJuxType::STRING &&
      CJuxString::ToString(named).starts_with("JUX.")) {
    JuxLib::AssignObjectFromValue(attribute, named, true);
  }
  if (JuxLib::HasValue(attribute)) {
    const CJuxObject shown = CJuxObject::FromValue(GetCurrentObject());
    if (JuxLib::HasValue(shown)) {
      *dictionary = CJuxDictionary::FromValue(shown.GetAttributeValue(GetTransaction(), attribute));
    }
    return S_OK;
  }
  if (JuxLib::HasValue(named)) {
    const std::string name = CJuxString::ToString(CJuxString::FromValue(named));
    *dictionary = ScopeEntry(*this, kLocalScopeDictionary, name.c_str());
    if (!IsDictionary(*dictionary)) {
      *dictionary = ScopeEntry(*this, kKeptScopeDictionary, name.c_str());
    }
    return S_OK;
  }
  CJuxValueArray hints;
  DropResult("reading the value hint", GetValueHintValues(&hints));
  if (hints.GetCount() > 0) *dictionary = CJuxDictionary::FromValue(hints[0]);
  return S_OK;
}

HRESULT CXMLDictSel::ViewValue(const CJuxValue* value) {
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  CJuxValue key;
  CJuxValue text;
  GetEntryKeyAndText(value != nullptr ? *value : CJuxValue(), &key, &text);
  return UITextStringView(*this, *this).FormatValue(text);
}

HRESULT CXMLDictSel::EditValue(const CJuxValue* value, const char* field_name) {
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  CJuxValue key;
  CJuxValue text;
  GetEntryKeyAndText(value != nullptr ? *value : CJuxValue(), &key, &text);
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  if (SUCCEEDED(WriteElement(BaseElement::kEditEnum, nullptr,
                             {{BaseAttribute::kIntvalue, ElementValue::FromString(key)},
                              {BaseAttribute::kDefaultstr, ElementValue::FromString(text)},
                              {BaseAttribute::kChangeop, ElementValue::FromAnsiStr(change)}}))) {
    DropResult("closing the selection", CmGen::CloseSchemaElement(*this));
  }
  return S_OK;
}

HRESULT CXMLDictSel::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  if (value == nullptr) return E_POINTER;
  const std::size_t length = posted != nullptr ? std::strlen(posted) : 0;
  if (length > kMaxKeyLength) {
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrInvalidValue(), "");
  }
  CJuxAggregate entry = CJuxAggregate::FromValue(*value);
  if (!JuxLib::HasValue(entry)) {
    GetContextNumber();
    entry = JuxLib::CJuxAggregate::Create(CJuxObject::FromValue(entry_type));
  }
  if (length > 0) {
    CJuxDictionary dictionary;
    DropResult("finding the dictionary", GetSourceDictionary(&dictionary));
    if (IsDictionary(dictionary) && JuxLib::HasValue(key_property)) {
      const CJuxValue text = CJuxString::FromValue(dictionary.GetEntryValue(posted));
      entry = entry.Copy();
      HRESULT hr = entry.SetAttributeValue(CJuxObject::FromValue(key_property),
                                           CJuxString::FromCStr(posted));
      if (SUCCEEDED(hr)) {
        hr = entry.SetAttributeValue(CJuxObject::FromValue(text_property), text);
      }
      if (FAILED(hr)) return hr;
    }
  }
  *value = entry;
  return S_OK;
}

HRESULT CXMLDictSel::HandleRequest(const CJuxDictionary*, const CJuxValue*, std::uint8_t*) {
  HRESULT status = ResetState(1, 0, nullptr, false, true);
  CJuxValueArray list;
  CJuxDictionary dictionary;
  if (SUCCEEDED(status)) status = GetSourceDictionary(&dictionary);
  const CJuxObject key_attribute = CJuxObject::FromValue(key_property);
  const CJuxObject text_attribute = CJuxObject::FromValue(text_property);
  if (SUCCEEDED(status) && IsDictionary(dictionary)) {
    GetContextNumber();
    for (std::uint32_t i = 0; i < dictionary.GetEntryCount() && SUCCEEDED(status); ++i) {
      CJuxAggregate entry = CJuxAggregate::Create(CJuxObject::FromValue(entry_type));
      const WytGuiBase::AnsiStr key = dictionary.GetEntryKey(i);
      if (JuxLib::HasValue(key_property)) {
        status = entry.SetAttributeValue(key_attribute, CJuxString::FromCStr(key.GetChars()));
        if (SUCCEEDED(status)) {
          status = entry.SetAttributeValue(
              text_attribute, CJuxString::FromValue(dictionary.GetEntryValue(key.GetChars())));
        }
      }
      if (SUCCEEDED(status)) status = list.Append(entry);
    }
    if (sort_mode != 0 && SUCCEEDED(status)) {
      CJuxValue ordered = CJuxValueArray::FromAggregates(list.GetData(), list.GetCount());
      CJuxValue unused = CJuxValueArray();
      status = ObjectCallAction_OrderByProperty(
          CJuxObject::FromValue(GetCurrentObject()), GetTransaction(), ordered,
          JuxLib::CJuxBoolean::FromBool(sort_mode == 1), CJuxValueArray::FromObject(text_property),
          CJuxValue(), unused, CJuxValue(), CJuxValue());
      if (SUCCEEDED(status)) DropResult("taking the order", list.AssignOrEmpty(ordered));
    }
  }
  CRpcCtx<CmGen::CommonSchema> options(*this);
  CRpcCtx<CmGen::CommonSchema>* writer = &options;
  if (FAILED(writer->GetStatus())) return E_UNEXPECTED;
  if (HRESULT hr = writer->WriteOptionList(); FAILED(hr)) return hr;
  if (list.GetCount() == 0 && SUCCEEDED(status)) {
    status = writer->WriteOption();
    if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*writer);
  }
  for (std::uint32_t i = 0; i < list.GetCount() && SUCCEEDED(status); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(list[i]);
    const CJuxValue text = CJuxString::FromValue(entry.GetAttributeValue(text_attribute, 0));
    const CJuxValue key = CJuxString::FromValue(entry.GetAttributeValue(key_attribute, 0));
    status = writer->WriteOption(ElementValue::FromString(text), ElementValue::FromString(key));
    if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*writer);
  }
  const HRESULT closed = CmGen::CloseSchemaElement(*writer);
  return FAILED(status) ? status : closed;
}
