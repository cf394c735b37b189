// The two steps of an item's preparation, in their least form: the
// evaluations are the once-per-request reset of the item's caches, and the
// control step has nothing to set yet.
#include "viewtree/item/itempreparation.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

HRESULT Item::PrepareItem(ViewProcessContext& context, const ItemPreparation& preparation,
                          bool force) {
  if (!NeedsPreparation(context, force)) return S_OK;
  const HRESULT result = PrepareItemEvalOnly(context, preparation, force);
  const HRESULT prepared = PrepareItemControl(context, preparation, force);
  return SUCCEEDED(result) && FAILED(prepared) ? prepared : result;
}

HRESULT Item::PrepareItemEvalOnly(ViewProcessContext& context, const ItemPreparation&, bool force) {
  return PrepareItem(context, force);
}

HRESULT Item::PrepareItemControl(ViewProcessContext&, const ItemPreparation&, bool) { return S_OK; }
