#include "viewtree/lists/pagetree.h"

HRESULT PreparePageTree(Item&, ViewProcessContext&, const WytGuiBase::AnsiStr&,
                        const WytGuiBase::AnsiStr&) {
  return S_OK;
}

HRESULT PreparePageTree(VC&, ViewProcessContext&) { return S_OK; }
