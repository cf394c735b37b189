/*
 * Writes a web address as a link element or as an input with a button, and reads the posted text
 * back. ViewValue opens and closes one element, while EditValue goes through WriteLinkEdit, which
 * nests the button's branch inside the input element. The display settings are control parameters
 * fetched anew on each write. On a search form the work passes to the shared string helpers, so
 * the link input plays no part there.
 */
#include "values/xmlurlnav.h"

#include "framework/controlparameters.h"
#include "framework/controlparametertext.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "framework/schemabasewriter.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "values/queryrelation.h"
#include "values/uitextstringex.h"

#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using LinkAttribute = CmGen::OVTZIRK_1_1001_URLNav::Attribute;
using LinkElement = CmGen::OVTZIRK_1_1001_URLNav::Element;

namespace {

// The client callback that the edit button fires.
constexpr char kLinkButtonAction[] = "zirkctl.cbk(event)";

}  // namespace

HRESULT CXMLURLNav::BindAttribute(const CJuxValue* attribute, const char* name,
                                  std::uint64_t reserved) {
  // The status is held back until the layout word is set, so the word is set also when the binding
  // fails.
  const HRESULT hr = CXMLURLNavBase::BindAttribute(attribute, name, reserved);
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  // The type comes from `attribute_definition` and not from the parameter, so a null `attribute`
  // is not dereferenced here.
  const CJuxValue type = JuxLib::CJuxObject::FromValue(attribute_definition)
                             .GetAttribute(transaction, *JuxRef_attrtype())
                             .Scalar();
  // 6 is the 4 of a single value plus 2 for a multiple attribute, as in
  // CXMLTimeSpan::ValueLayoutWord.
  layout_word_ = JuxTools::IsMultipleAttribute(transaction, attribute_definition, type) ? 6 : 4;
  return hr;
}

CJuxString CXMLURLNav::TextOption(const char* name) {
  // Starts blank, so an option that GetControlParameter does not fill is converted as a blank
  // value.
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr(name));
  return CJuxString::FromValue(option.Scalar());
}

HRESULT CXMLURLNav::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLURLNav");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  // A null value is shown like a blank one, whereas CXMLTimeStamp answers E_POINTER.
  const std::string text = CJuxString::ConvertToString(value != nullptr ? *value : CJuxValue());
  const CJuxString display_name = TextOption("DisplayName");
  const CJuxString protocol = TextOption("Protocol");
  // An element that could not be opened is not closed either; the failure is returned at once.
  if (const HRESULT hr =
          WriteElement(LinkElement::kReadURLNav, nullptr,
                       {{LinkAttribute::kValue, ElementValue::FromText(text)},
                        {LinkAttribute::kDisplayname, ElementValue::FromString(display_name)},
                        {LinkAttribute::kFirehidden,
                         ElementValue::Boolean(GetBooleanOption(*this, "FireHidden", false))},
                        {LinkAttribute::kProtocol, ElementValue::FromString(protocol)}});
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

// The order is open, add button, close: the branch belongs to the input element and has to be
// written while that is still open.
HRESULT CXMLURLNav::WriteLinkEdit(const CJuxValue& value) {
  const std::string text = CJuxString::ConvertToString(value);
  const CJuxString protocol = TextOption("Protocol");
  CJuxValue placeholder;
  GetControlParameterText(*this, &placeholder, "Placeholder");
  const CJuxString autocomplete = TextOption("InputAutocomplete");
  if (const HRESULT hr = WriteElement(
          LinkElement::kEditURLNav, nullptr,
          {{LinkAttribute::kValue, ElementValue::FromText(text)},
           {LinkAttribute::kProtocol, ElementValue::FromString(protocol)},
           {LinkAttribute::kPlaceholder, ElementValue::FromString(placeholder)},
           {LinkAttribute::kInputautocomplete, ElementValue::FromString(autocomplete)}});
      FAILED(hr)) {
    return hr;
  }
  // `branch` ends up with the first failure of adding or closing the button. CloseBranch runs only
  // after a successful AddBranch, since otherwise there is no branch of this method to close.
  HRESULT branch =
      AddBranch(CJuxValue(), CJuxValue(), JuxRef_DefaultBranchIcon()->GetAddress(), CJuxValue(),
                JuxStringRef_StrOpenAddress()->GetString(), CJuxValue(), kLinkButtonAction, 0);
  if (SUCCEEDED(branch)) branch = CloseBranch();
  // The input is closed also when its button cannot be added, so that the
  // page stays well formed; the button's failure is then the answer.
  const HRESULT closed = CmGen::CloseSchemaElement(*this);
  // A failure to close the element shows only when the button went well.
  return FAILED(branch) ? branch : closed;
}

HRESULT CXMLURLNav::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLURLNav");
  // The field name goes into the state here; the view and the read-backs pass null.
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteLinkEdit(value != nullptr ? *value : CJuxValue());
}

HRESULT CXMLURLNav::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLURLNav");
  DropResult("starting the read", ResetState(1, 0, nullptr, false, false));
  // Null and "" count alike. Any other text is taken as it was typed, with no check of its form,
  // so this read refuses nothing and needs no retained input.
  const bool empty = posted == nullptr || *posted == '\0';
  *value = empty ? CJuxValue() : CJuxValue(CJuxString::FromCStr(posted));
  return S_OK;
}

HRESULT CXMLURLNav::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                                  std::uint8_t*) {
  DropResult("starting the request", ResetState(1, 0, nullptr, false, true));
  // A missing request is answered with success, after the state has been reset.
  if (request == nullptr) return S_OK;
  SchemaBaseWriter writer(*this);
  UITextStringEx blank(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr);
  // The callback supplies the search input: a blank text field formatted by UITextStringEx,
  // without the button of WriteLinkEdit. It captures `blank` by reference, so `blank` and `writer`
  // have to live until this call returns.
  return HandleQueryRelationRequest(
      {*this, writer, "String", false, {.not_equal = true, .text_operators = true}}, *request,
      [&] { return blank.FormatValue(CJuxValue()); });
}

HRESULT CXMLURLNav::ReadQuery(const char*, const char*, WytGuiBase::AnsiStr* query, const char*) {
  if (query == nullptr) return E_POINTER;
  // The second argument is 1 for a query read-back, as in CXMLTimeStamp::ReadQuery, and 0 in the
  // other methods here.
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  SchemaBaseWriter writer(*this);
  // The posted text and the current condition passed in are not used; the helper works from the
  // control and `query`.
  return UITextStringEx(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr)
      .ReadQuery(*query, "$");
}
