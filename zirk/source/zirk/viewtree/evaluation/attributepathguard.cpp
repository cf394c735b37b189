/*
 * Publishes the attribute path an item expression runs for as two lists in kernel transaction
 * variables, and empties them when the guard ends. The path comes from the context's UI path or
 * else from the item. The guard keeps the transaction it published into, so clearing needs no
 * context.
 */
#include "viewtree/evaluation/attributepathguard.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/uipathattributes.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValueArray;

namespace {

// The variables of the kernel component that carry the path.
constexpr std::uint32_t kDefinitionsVariable = 15;
constexpr std::uint32_t kIndicesVariable = 16;

// A UI path of these kinds addresses no attribute of the item's own.
bool UsesUIPath(const ViewProcessContext& context) {
  // An empty UI path leads to the item's own path, whatever the kind.
  if (context.ui_path.GetValueCount() == 0) return false;
  switch (context.ui_path_kind) {
    case 5005:
    case 5007:
    case 5022:
    case 5023:
      return false;
    default:
      return true;
  }
}

HRESULT Publish(JuxLib::CJuxTransaction& transaction, const CJuxValueArray& definitions,
                const CJuxValueArray& indices) {
  // The second variable is written even when the first write fails; the first failure is the one
  // reported.
  const HRESULT hr = transaction.SetVariable(*JuxRef_TxVarKernel(), kDefinitionsVariable,
                                             *JuxRef_ObjectList(), definitions);
  const HRESULT indices_hr = transaction.SetVariable(*JuxRef_TxVarKernel(), kIndicesVariable,
                                                     *JuxRef_IntegerList(), indices);
  return FAILED(hr) ? hr : indices_hr;
}

}  // namespace

AttributePathGuard::~AttributePathGuard() { ClearAttributePathVariables(*this); }

HRESULT SetAttributePathVariables(AttributePathGuard& guard, ViewProcessContext& context,
                                  Item& item) {
  guard.transaction = context.transaction;
  // Marked before the steps that can fail, so the guard also clears after an early return.
  guard.set = true;
  CJuxValueArray definitions;
  CJuxValueArray indices;
  if (UsesUIPath(context)) {
    CJuxValueArray flags;
    if (const HRESULT hr =
            GetAttributePathFromUIPath(context.transaction, context.ui_path,
                                       context.ui_path_indices, definitions, indices, flags);
        FAILED(hr)) {
      return hr;
    }
  } else {
    if (const HRESULT hr = item.GetAttributePath(&context, &definitions, &indices); FAILED(hr)) {
      return hr;
    }
  }
  return Publish(guard.transaction, definitions, indices);
}

void ClearAttributePathVariables(AttributePathGuard& guard) {
  if (!guard.set) return;
  // Reset first, so the destructor does nothing after an explicit clear.
  guard.set = false;
  Publish(guard.transaction, CJuxValueArray(), CJuxValueArray());
}
