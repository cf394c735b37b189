/*
 * Writes a PDF link as one element with a child control's view inside, and passes read-back,
 * search and grouping on to that child. SetSite has to run first, because it makes the child that
 * the other methods look up through DelegateInterface. The child may be missing or may lack the
 * interface asked for; the call to it is then skipped and the method still reports success.
 */
#include "values/xmlpdflink.h"

#include "com/serviceprovider.h"
#include "framework/controltelemetry.h"
#include "framework/delegatecontrol.h"
#include "framework/optionreaders.h"
#include "h/juxrefs.h"

using JuxLib::CJuxValue;
using PdfLinkAttribute = CmGen::OVTZIRK_1_1001_PDFLink::Attribute;
using PdfLinkElement = CmGen::OVTZIRK_1_1001_PDFLink::Element;

HRESULT CXMLPDFLink::SetSite(IUnknown* new_site) {
  HRESULT hr = CXMLPDFLinkBase::SetSite(new_site);
  ComPtr<IUnknown> made;
  // For a null site or any failure `made` stays empty, so the assignment at the end also drops the
  // child that belonged to the former site.
  if (new_site != nullptr && SUCCEEDED(hr)) {
    ComPtr<IContainerService> container;
    hr = GetContainerService(container);
    if (SUCCEEDED(hr)) {
      DropResult("making the link's child", CreateDelegateControl(*this, control_parameters, made));
    }
  }
  child_control = std::move(made);
  return hr;
}

HRESULT CXMLPDFLink::BindAttribute(const CJuxValue* attribute, const char* name,
                                   std::uint64_t reserved) {
  // A failure of the base binding is dropped here: the layout word is set and S_OK returned either
  // way.
  DropResult("binding the link", CXMLPDFLinkBase::BindAttribute(attribute, name, reserved));
  layout_word_ = 4;
  return S_OK;
}

CJuxValue CXMLPDFLink::GetOpenLinkAppOption() {
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("OpenLinkApp"));
  return option;
}

HRESULT CXMLPDFLink::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLPDFLink");
  const JuxLib::CJuxString application =
      JuxLib::CJuxString::FromValue(GetOpenLinkAppOption().Scalar());
  if (const HRESULT hr =
          WriteElement(PdfLinkElement::kPDFLink, nullptr,
                       {{PdfLinkAttribute::kOpenlinkapp, ElementValue::FromString(application)}});
      FAILED(hr)) {
    return hr;
  }
  // The link's element is still open at this point, so the child's output lands inside it; closing
  // must wait until the child is done.
  if (const ComPtr<IViewValue> view = DelegateInterface<IViewValue>(child_control)) {
    if (const HRESULT hr = view->ViewValue(value); FAILED(hr)) return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLPDFLink::ReadValue(const char* posted, CJuxValue* value, CJuxValue* second,
                               const char* field_name) {
  const ComPtr<IEditValue> edit = DelegateInterface<IEditValue>(child_control);
  return edit ? edit->ReadValue(posted, value, second, field_name) : S_OK;
}

HRESULT CXMLPDFLink::GroupValues(const JuxLib::CJuxValueArray* rows,
                                 const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                 std::uint32_t last, std::int32_t mode, CJuxValue* text) {
  const ComPtr<IViewGroup> group = DelegateInterface<IViewGroup>(child_control);
  return group ? group->GroupValues(rows, groups, first, last, mode, text) : S_OK;
}

// The value 1 is a success code, so FAILED is false for it. The key argument is left unwritten.
HRESULT CXMLPDFLink::GetGroupKey(CJuxValue*) { return 1; }

HRESULT CXMLPDFLink::ReadQuery(const char* posted, const char* current, WytGuiBase::AnsiStr* query,
                               const char* field_name) {
  const ComPtr<IEditQuery> edit = DelegateInterface<IEditQuery>(child_control);
  return edit ? edit->ReadQuery(posted, current, query, field_name) : S_OK;
}
