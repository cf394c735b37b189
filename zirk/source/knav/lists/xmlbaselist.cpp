/*
 * Writes a form attribute's values as nested elements, with Open and Close shared by the enter and
 * leave operations. State between calls lives in the element stack, so the calls must be paired
 * and properly nested.
 */
#include "lists/xmlbaselist.h"

#include "framework/controltelemetry.h"
#include "h/juxrefs.h"
#include "lists/pageposition.h"

#include <string>

using BaseListElem = CmGen::OVTZIRK_1_1001_BaseList::Element;

namespace {

// Flag bit 17: the list may grow; with bit 1 (editable) it offers "Add".
constexpr std::uint64_t kFlagBaseListAdd = 1ull << 17;

}  // namespace

HRESULT CXMLBaseList::Open(std::uint8_t element) {
  // The reset only clears the per-call state; it cannot fail the write.
  DropResult("base list: reset", ResetState(0, 0, nullptr, false, true));
  return WriteElement(element, nullptr, {});
}

// Takes no element id: it closes whatever is innermost, so a child control that leaves its own
// element open would have that closed instead of Value.
HRESULT CXMLBaseList::Close() {
  DropResult("base list: reset", ResetState(0, 0, nullptr, false, true));
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLBaseList::ListEnter() {
  ControlOperationEvents events(kControlEventListEnter, "CXMLBaseList");
  return Open(BaseListElem::kBaseList);
}

HRESULT CXMLBaseList::OfferAdd() {
  const std::string text = ToTextWithoutAmpersands(JuxStringRef_StrAddLanguage()->GetString());
  const HRESULT hr =
      AddBranch(JuxLib::CJuxString::FromCStr("Add"), JuxLib::CJuxString::FromCStr("ADD"),
                JuxRef_SymbolCreateBranch()->GetAddress(), JuxLib::CJuxValue(),
                JuxLib::CJuxString::FromCStr(text.c_str()), JuxLib::CJuxValue(), "!", 0);
  // The branch is closed at once because it has no content; if AddBranch failed, CloseBranch is
  // not called.
  return SUCCEEDED(hr) ? CloseBranch() : hr;
}

HRESULT CXMLBaseList::ListLeave() {
  ControlOperationEvents events(kControlEventListLeave, "CXMLBaseList");
  DropResult("base list: reset", ResetState(0, 0, nullptr, false, true));
  const std::uint64_t flags = GetFlags();
  // Both bits are needed: a list with bit 17 that is not editable closes without "Add".
  if ((flags & kFlagBaseListAdd) != 0 && (flags & UICtx::kFlagEdit) != 0) {
    // A refused branch leaves BaseList open: the engine writes no more.
    if (const HRESULT hr = OfferAdd(); FAILED(hr)) return hr;
  }
  // Comes last so that the "Add" branch lies inside BaseList.
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLBaseList::ValueEnter() {
  ControlOperationEvents events(kControlEventValueEnter, "CXMLBaseList");
  return Open(BaseListElem::kValue);
}

HRESULT CXMLBaseList::ValueLeave() {
  ControlOperationEvents events(kControlEventValueLeave, "CXMLBaseList");
  return Close();
}
