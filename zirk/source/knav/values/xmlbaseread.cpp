// The generic field's posted text read back, its group headers and the
// display text of its objects.
#include "framework/controltelemetry.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "query/booleantext.h"
#include "query/enumerationtext.h"
#include "query/fulltextcondition.h"
#include "query/querylexer.h"
#include "values/booleanvaluecontext.h"
#include "values/contentvaluecontext.h"
#include "values/objectvaluecontext.h"
#include "values/uitextnumeric.h"
#include "values/uitextstringex.h"
#include "values/xmlbase.h"

#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

bool IsObjectValue(const CJuxValue& value) {
  return value.Scalar().GetTag() == JuxLib::JuxTag::kObject;
}

}  // namespace

// The field's kind picks the parser, which gets the same digit limits that the definition set. A
// kind without a parser returns S_OK and leaves `value` as the caller passed it.
HRESULT CXMLBase::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  if (value == nullptr) return E_POINTER;
  ControlOperationEvents events(kControlEventReadValue, "CXMLBase");
  DropResult("starting the read-back", ResetState(1, 0, nullptr, false, false));
  switch (value_kind) {
    case kString:
      return UITextStringEx(*this, *this, IntegerMember(digits), nullptr).ReadText(posted, value);
    case kInteger:
      return UITextInteger(*this, *this, attribute_definition, is_signed.ToBoolean(),
                           IntegerMember(digits), GetDigitGroupingOption())
          .ParseText(posted, value);
    case kFloat:
      return UITextFloat(*this, *this, attribute_definition, is_signed.ToBoolean(),
                         IntegerMember(float_digits), IntegerMember(decimals))
          .ParseText(posted, value);
    case kBoolean:
      return ParseBooleanText(posted, value);
    case kEnumeration:
      return ParseEnumerationText(posted, value);
    case kObject:
      // The incoming value is passed as input too, so the caller must have put the current object
      // in `value`, or left it blank, before the call.
      return ObjectValues().ReadObjectText(posted, *value, value, nullptr);
    case kContent:
      return ContentValues().ReadUpload(posted, value);
    default:
      return S_OK;
  }
}

// Works like ReadValue, but adds a condition to `query` instead of producing a value. A field
// without a kind contributes nothing and succeeds, whereas a kind outside the list is reported as
// an error; ReadValue accepts both silently.
HRESULT CXMLBase::ReadQuery(const char* posted, const char* current, WytGuiBase::AnsiStr* query,
                            const char* field_name) {
  if (query == nullptr) return E_POINTER;
  ControlOperationEvents events(kControlEventReadQuery, "CXMLBase");
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  switch (value_kind) {
    case kNone:
      return S_OK;
    case kString:
      return UITextStringEx(*this, *this, IntegerMember(digits), nullptr).ReadQuery(*query, "$");
    case kInteger:
      return UITextInteger(*this, *this, attribute_definition, is_signed.ToBoolean(),
                           IntegerMember(digits), GetDigitGroupingOption())
          .ReadQuery(QS_INTEGER, posted, current, *query, field_name);
    case kFloat:
      return UITextFloat(*this, *this, attribute_definition, is_signed.ToBoolean(),
                         IntegerMember(float_digits), IntegerMember(decimals))
          .ReadQuery(QS_FLOAT, posted, current, *query, field_name);
    case kBoolean:
      return BooleanValueContext(*this, *this).ReadQuery(*query, "$");
    case kContent:
      return ReadContentQuery(false, posted, *query);
    case kEnumeration:
      return EnumerationValues(0).ReadQuery(*query, "$");
    case kObject:
      return ObjectValues().ReadQuery(*query, "$");
    default:
      return ReportControlErrorText("unknown type of base control");
  }
}

// Gives a text for object fields only. For other kinds, or when either pointer is null, it
// succeeds without touching `shown`, so the caller has to keep its own text ready.
HRESULT CXMLBase::GetDisplayValue(const CJuxValue* value, CJuxValue* shown) {
  if (value_kind != kObject || value == nullptr || shown == nullptr) return S_OK;
  const auto object = CJuxObject::FromValue(value->Scalar());
  // The reference is preferred when the field shows references, but an object may have none; a
  // null or empty one falls through to the name.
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

// The key is left as it came: the generic field groups by the value itself.
HRESULT CXMLBase::GetGroupKey(CJuxValue*) { return S_OK; }

// Writes the header for the group that starts at index `first` and returns its text. Missing
// groups or an index past the end write nothing and still succeed; with three groups, `first` may
// be 0 to 2.
HRESULT CXMLBase::GroupValues(const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray* groups,
                              std::uint32_t first, std::uint32_t, std::int32_t mode,
                              CJuxValue* text) {
  DropResult("starting the group", ResetState(0, 0, nullptr, false, true));
  if (groups == nullptr || !JuxLib::HasValue(*groups) || first >= groups->GetCount()) return S_OK;
  CJuxValue value = (*groups)[first];
  // String fields can hold objects too. The name replaces the object before both uses below, so
  // the header and the returned text agree.
  if ((value_kind == kString || value_kind == kObject) && IsObjectValue(value)) {
    value = CJuxObject::FromValue(value.Scalar()).GetName(GetTransaction());
  }
  const HRESULT hr = WriteGroupLabel(value, mode);
  // The text is set even if writing the header failed; the failure is still returned.
  if (text != nullptr) *text = CJuxString::FromValue(value);
  return hr;
}

// Chooses by the field's kind first, then by the value's own type, because a group value may
// already be text although the field holds something else.
HRESULT CXMLBase::WriteGroupLabel(const CJuxValue& value, std::int32_t mode) {
  const bool is_string = value.Scalar().GetTag() == JuxLib::JuxTag::kString;
  const bool is_null = JuxLib::IsNullValue(value);
  // The characters may be null, which is why the boolean case replaces them with "" before
  // building a string_view: constructing one from a null pointer is undefined.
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
    // Null is tested before the truth value, since a null would otherwise be labelled as a plain
    // no.
    const CJuxString header = (is_null ? JuxStringRef_StrInvalidDateTime()
                               : yes   ? JuxStringRef_StrYes()
                                       : JuxStringRef_StrNo())
                                  ->GetString();
    const ElementValue content = ElementValue::FromString(header);
    // The element is closed only if it was opened; a failed open returns at once.
    if (const HRESULT hr = WriteElement(Element::kViewString, &content, {}); FAILED(hr)) return hr;
    return CmGen::CloseSchemaElement(*this);
  }
  // The remaining kinds, such as numbers and enumerations, have no special header and are written
  // like an ordinary value.
  return WriteValue(value);
}

ContentValueContext CXMLBase::ContentValues() {
  return ContentValueContext(*this, *this, attribute_definition);
}
