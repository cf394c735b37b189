// The value an item's value expression gives for an object.
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/attributepathguard.h"
#include "viewtree/evaluation/itemexpression.h"
#include "viewtree/item/item.h"

// The result of EvaluateItemRule is passed on: LoadWithoutPath takes true to mean that out holds
// the value, and otherwise may fall back to the view variable.
bool Item::EvaluateValueExpression(ViewProcessContext& context,
                                   const JuxLib::CJuxValue& object_value, JuxLib::CJuxValue& out) {
  AttributePathGuard guard;
  return EvaluateItemRule(guard, context, *this, value_expression, &out, false, object_value,
                          ControlScopeOptions(), false, JuxLib::CJuxValue());
}
