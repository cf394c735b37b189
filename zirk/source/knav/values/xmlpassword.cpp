#include "values/xmlpassword.h"

#include "framework/changeoption.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "framework/schemabasewriter.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "values/inputelement.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using PasswordAttribute = CmGen::OVTZIRK_1_1001_SchemaPassword::Attribute;
using PasswordElement = CmGen::OVTZIRK_1_1001_SchemaPassword::Element;

namespace {

// The stored text, "" for none or a value that is no string.
std::string StoredText(const CJuxValue* value) {
  if (value == nullptr || value->Scalar().GetType() != JuxLib::CJuxType::STRING) return {};
  return CJuxString::ToString(value->Scalar());
}

}  // namespace

HRESULT CXMLPassword::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  const HRESULT hr = CXMLPasswordBase::BindAttribute(attribute, name, reserved);
  layout_word_ = 4;
  max_length = JuxLib::CJuxObject::FromValue(attribute_definition)
                   .GetAttribute(GetTransaction(), *JuxRef_attrdigits())
                   .Scalar();
  return hr;
}

void CXMLPassword::TraceIgnoredUseValue() {
  if (use_value_traced_) return;
  if (!GetBooleanOption(*this, "usevalue", false)) return;
  use_value_traced_ = true;
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ctlpassword",
                        "Password: option usevalue ignored, the page shows the mask");
}

HRESULT CXMLPassword::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLPassword");
  DropResult("starting the view", ResetState(0, 0, nullptr, true, true));
  TraceIgnoredUseValue();
  if (StoredText(value).empty()) return S_OK;
  SchemaBaseWriter writer(*this);
  const ElementValue mask = ElementValue::Text(kMask);
  if (SUCCEEDED(writer.WriteElement(SchemaBaseWriter::Element::kViewString, &mask, {}))) {
    DropResult("closing the password text", CmGen::CloseSchemaElement(writer));
  }
  return S_OK;
}

HRESULT CXMLPassword::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLPassword");
  DropResult("starting the edit", ResetState(1, 0, field_name, true, true));
  TraceIgnoredUseValue();
  const bool stored = !StoredText(value).empty();
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  const CJuxString autocomplete = GetInputAutocompleteOption(*this);
  const ElementValue shown = stored ? ElementValue::Text(kMask) : ElementValue();
  if (SUCCEEDED(WriteElement(
          PasswordElement::kPasswordEdit, nullptr,
          {{PasswordAttribute::kValue, shown},
           {PasswordAttribute::kMaxlength,
            ElementValue::Int32(static_cast<std::int32_t>(max_length.Scalar().ToInteger()))},
           {PasswordAttribute::kChangeop, ElementValue::FromAnsiStr(change)},
           {PasswordAttribute::kInputautocomplete, ElementValue::FromString(autocomplete)}}))) {
    DropResult("closing the password input", CmGen::CloseSchemaElement(*this));
  }
  return S_OK;
}

HRESULT CXMLPassword::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLPassword");
  const std::string text = posted != nullptr ? posted : "";
  if (text != kMask) {
    *value = text.empty() ? CJuxValue() : CJuxValue(CJuxString::FromCStr(text.c_str()));
  }
  DropResult("ending the read", ResetState(1, 0, nullptr, true, false));
  return S_OK;
}
