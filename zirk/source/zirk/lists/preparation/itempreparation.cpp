// The two steps of an item's preparation. Least forms: the evaluations are
// the once-per-request reset of the item's caches and its position, and the
// zoom into one attribute, which hides every other item and fails when its
// own item is hidden; the control step has nothing to set yet.
#include "viewtree/item/itempreparation.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

#include <string>

namespace {

// Zooming into an attribute shows its item alone; a hidden item of the
// zoomed attribute fails the preparation with the kernel error
// JUX.1.1001.1.116750 naming the attribute.
HRESULT CheckZoom(Item& item, const ViewProcessContext& context) {
  const JuxLib::CJuxValue& zoomed = context.zoom_attribute.Scalar();
  if (JuxLib::IsNullValue(zoomed)) return S_OK;
  if (!(JuxLib::CJuxValue(item.definition) == zoomed)) {
    item.shown = false;
    return S_OK;
  }
  if (item.shown) return S_OK;
  const std::string name =
      JuxLib::CJuxString::GetChars(item.definition.GetName(context.transaction));
  JuxLib::CJuxResult result;
  return result.SetError(*JuxRef_ErrNotChangeable(), {name});
}

}  // namespace

HRESULT Item::PrepareItem(ViewProcessContext& context, const ItemPreparation& preparation,
                          bool force) {
  if (!NeedsPreparation(context, force)) return S_OK;
  const HRESULT result = PrepareItemEvalOnly(context, preparation, force);
  const HRESULT prepared = PrepareItemControl(context, preparation, force);
  return SUCCEEDED(result) && FAILED(prepared) ? prepared : result;
}

HRESULT Item::PrepareItemEvalOnly(ViewProcessContext& context, const ItemPreparation& preparation,
                                  bool force) {
  TimedEvent timed = TimeEngineOperation<kEventItemPrepareItemEvalOnly>();
  if (timed.Wanted()) {
    const JuxLib::CJuxObject shown_object = JuxLib::CJuxObject::FromValue(object);
    timed.BeginParams({shown_object.GetClass().GetID(), shown_object.GetID(), name.GetChars()});
  }
  if (!NeedsPreparation(context, force)) return S_OK;
  HRESULT result = PrepareItem(context, force);
  ResetPosition();
  if (SUCCEEDED(result) && preparation.check) result = CheckZoom(*this, context);
  return result;
}

HRESULT Item::PrepareItemControl(ViewProcessContext&, const ItemPreparation&, bool) { return S_OK; }
