#include "lists/xmlbaselist.h"

#include "framework/controltelemetry.h"

using BaseListElem = CmGen::OVTZIRK_1_1001_BaseList::Element;

HRESULT CXMLBaseList::Open(std::uint8_t element) {
  // The reset only clears the per-call state; it cannot fail the write.
  DropResult("base list: reset", ResetState(0, 0, nullptr, false, true));
  return WriteElement(element, nullptr, {});
}

HRESULT CXMLBaseList::Close() {
  DropResult("base list: reset", ResetState(0, 0, nullptr, false, true));
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLBaseList::ListEnter() {
  ControlOperationEvents events(kControlEventListEnter, "CXMLBaseList");
  return Open(BaseListElem::kBaseList);
}

HRESULT CXMLBaseList::ListLeave() {
  ControlOperationEvents events(kControlEventListLeave, "CXMLBaseList");
  return Close();
}

HRESULT CXMLBaseList::ValueEnter() {
  ControlOperationEvents events(kControlEventValueEnter, "CXMLBaseList");
  return Open(BaseListElem::kValue);
}

HRESULT CXMLBaseList::ValueLeave() {
  ControlOperationEvents events(kControlEventValueLeave, "CXMLBaseList");
  return Close();
}
