/*
 * Answers the stored flags without reading the context, or E_POINTER for a null target; Item
 * defers to ViewManager.
 */
#include "viewtree/item.h"
#include "viewtree/viewmanager.h"

HRESULT ViewManager::GetFlags(ViewProcessContext*, std::uint64_t* flags) {
  if (flags == nullptr) return E_POINTER;
  *flags = stored_flags;
  return S_OK;
}

HRESULT Item::GetFlags(ViewProcessContext* context, std::uint64_t* flags) {
  return ViewManager::GetFlags(context, flags);
}
