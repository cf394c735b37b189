/*
 * Evaluates the item's value setting once, on construction, with the context's scope as outer
 * variables; the record then keeps the value and the path guard together.
 */
#include "viewtree/evaluation/itemvalueresult.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/itemexpression.h"
#include "viewtree/item/item.h"

ItemValueResult::ItemValueResult(ViewProcessContext& context, Item& item,
                                 const JuxLib::CJuxValue& object) {
  // The guard gets its transaction before the evaluation sets it.
  guard.transaction = context.transaction;
  known = EvaluateItemExpression(guard, context, item, item.expressions[Item::kValueSetting],
                                 &value, context.scope, object, {}, false);
}
