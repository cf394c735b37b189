#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listedattributeload.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The attribute paths of the children that load their values.
CJuxValueArray ChildLoadPaths(const Item& item) {
  CJuxValueArray paths;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    const Item& child = *node->element;
    if (!child.load_values || child.attribute_path.GetCount() == 0) continue;
    DropResult("listing a load path", paths.Append(MakeLoadPath(child.attribute_path.definitions)));
  }
  return paths;
}

}  // namespace

HRESULT Item::LoadValues(ViewProcessContext& context, const CJuxValue& value) {
  TimedEvent timed = TimeEngineOperation<kEventItemLoadValues>();
  timed.Begin();
  if (value.GetType() != JuxLib::CJuxType::OBJECTARRAY || value.GetValueCount() == 0) {
    return S_OK;
  }
  LoadListedAttributes(context.transaction, value, ChildLoadPaths(*this), false);
  return S_OK;
}
