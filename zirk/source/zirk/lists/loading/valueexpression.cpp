// The value an item's value setting gives for an object.
#include "viewtree/evaluation/itemvalueresult.h"
#include "viewtree/item/item.h"

#include <utility>

bool Item::EvaluateValueExpression(ViewProcessContext& context,
                                   const JuxLib::CJuxValue& object_value, JuxLib::CJuxValue& out) {
  ItemValueResult set(context, *this, object_value);
  if (!set.known) return false;
  out = std::move(set.value);
  return true;
}
