/*
 * Reports a form as changed when the item's form record yields no store key, or when the store has
 * no object under that key in the context's transaction.
 */
#include "viewtree/inplace/inplaceeditform.h"

#include "juxlib/store.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

bool CheckInplaceEditForm(const ViewProcessContext& context, const Item& item) {
  const auto key = JuxLib::Store::KeyOf(item.inplace_form);
  return !key || !JuxLib::Store::Get().Exists(context.transaction, *key);
}
