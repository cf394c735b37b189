#include "viewtree/attributepathguard.h"

HRESULT SetAttributePathVariables(AttributePathGuard& guard, ViewProcessContext&, Item&) {
  guard.set = true;
  return S_OK;
}

void ClearAttributePathVariables(AttributePathGuard& guard) { guard.set = false; }
