// The generic field's posted text read back, its group headers and the
// display text of its objects.
#include "framework/controltelemetry.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "values/numbertext.h"
#include "values/uitextnumeric.h"
#include "values/uitextstring.h"
#include "values/xmlbase.h"

#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

constexpr std::int32_t kEnumerationDigits = 20;

HRESULT ReadBoolean(const char* posted, CJuxValue* value) {
  const std::string_view text(posted != nullptr ? posted : "");
  if (text.empty()) {
    *value = CJuxValue();
    return S_OK;
  }
  if (text != "1" && text != "0") return InvalidInputError();
  *value = JuxLib::CJuxBoolean::FromBool(text == "1");
  return S_OK;
}

// Any number is read back, also one that is no entry of the enumeration:
// the kernel keeps what the page posted.
HRESULT ReadEnumeration(const char* posted, CJuxValue* value) {
  CJuxValue number;
  if (const HRESULT hr = ParseIntegerText(posted, &number, true, kEnumerationDigits, false);
      FAILED(hr)) {
    return hr;
  }
  *value = JuxLib::HasValue(number) ? JuxLib::CJuxEnum::FromInt64(number.ToInteger()) : CJuxValue();
  return S_OK;
}

bool IsObjectValue(const CJuxValue& value) {
  return value.Scalar().GetTag() == JuxLib::JuxTag::kObject;
}

}  // namespace

HRESULT CXMLBase::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  if (value == nullptr) return E_POINTER;
  ControlOperationEvents events(kControlEventReadValue, "CXMLBase");
  DropResult("starting the read-back", ResetState(1, 0, nullptr, false, false));
  switch (value_kind) {
    case kString:
      return UITextStringEx(*this, *this, IntegerMember(digits), nullptr).ParseText(posted, value);
    case kInteger:
      return UITextInteger(*this, *this, attribute_definition, is_signed.ToBoolean(),
                           IntegerMember(digits), GetDigitGroupingOption())
          .ParseText(posted, value);
    case kFloat:
      return UITextFloat(*this, *this, attribute_definition, is_signed.ToBoolean(),
                         IntegerMember(float_digits), IntegerMember(decimals))
          .ParseText(posted, value);
    case kBoolean:
      return ReadBoolean(posted, value);
    case kEnumeration:
      return ReadEnumeration(posted, value);
    case kObject:
      return ReadObject(posted, value);
    default:
      return S_OK;
  }
}

// An address the user may not read names no object: the posted text comes
// from the client.
HRESULT CXMLBase::ReadObject(const char* posted, CJuxValue* value) {
  if (WytGuiBase::IsEmptyStr(posted)) {
    *value = CJuxValue();
    return S_OK;
  }
  GetContextNumber();
  const CJuxObject named = JuxLib::CJuxRuntime::GetObjectA(posted, true);
  if (!JuxLib::HasValue(named) ||
      !named.CheckAccess(GetTransaction(), *JuxRef_AccessRead(), true).ToBoolean()) {
    return InvalidInputError();
  }
  if (!(CJuxObject::FromValue(value->Scalar()) == named)) {
    DropResult("announcing the read object", AddLocalObjects(named));
  }
  *value = named;
  return S_OK;
}

HRESULT CXMLBase::GetDisplayValue(const CJuxValue* value, CJuxValue* shown) {
  if (value_kind != kObject || value == nullptr || shown == nullptr) return S_OK;
  const auto object = CJuxObject::FromValue(value->Scalar());
  if (GetShowReferenceOption()) {
    const CJuxString reference = object.GetReference(false);
    const char* chars = reference.GetChars();
    if (chars != nullptr && chars[0] != '\0') {
      *shown = reference;
      return S_OK;
    }
  }
  *shown = object.GetName(GetTransaction());
  return S_OK;
}

HRESULT CXMLBase::GetGroupKey(CJuxValue*) { return S_OK; }

HRESULT CXMLBase::GroupValues(const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray* groups,
                              std::uint32_t first, std::uint32_t, std::int32_t mode,
                              CJuxValue* text) {
  DropResult("starting the group", ResetState(0, 0, nullptr, false, true));
  if (groups == nullptr || !JuxLib::HasValue(*groups) || first >= groups->GetCount()) return S_OK;
  CJuxValue value = (*groups)[first];
  if ((value_kind == kString || value_kind == kObject) && IsObjectValue(value)) {
    value = CJuxObject::FromValue(value.Scalar()).GetName(GetTransaction());
  }
  const HRESULT hr = WriteGroupLabel(value, mode);
  if (text != nullptr) *text = CJuxString::FromValue(value);
  return hr;
}

HRESULT CXMLBase::WriteGroupLabel(const CJuxValue& value, std::int32_t mode) {
  const bool is_string = value.Scalar().GetTag() == JuxLib::JuxTag::kString;
  const bool is_null = JuxLib::IsNullValue(value);
  const CJuxString text = CJuxString::FromValue(value);
  UITextStringEx label(*this, *this, UITextStringEx::kDefaultMaxLength, nullptr);
  if (value_kind == kString || value_kind == kObject || is_string) {
    return label.WriteStringGroupLabel(is_null, text.GetChars(), mode);
  }
  if (value_kind == kBoolean) {
    // The kernel writes a boolean's text as "true" or "false", so its truth
    // decides, and a text "1" counts as true as well.
    const bool yes = value.Scalar().ToBoolean() ||
                     std::string_view(text.GetChars() ? text.GetChars() : "") == "1";
    const CJuxString header = (is_null ? JuxStringRef_StrInvalidDateTime()
                               : yes   ? JuxStringRef_StrYes()
                                       : JuxStringRef_StrNo())
                                  ->GetString();
    const ElementValue content = ElementValue::FromString(header);
    if (const HRESULT hr = WriteElement(Element::kViewString, &content, {}); FAILED(hr)) return hr;
    return CmGen::CloseSchemaElement(*this);
  }
  return WriteValue(value);
}
