// The value an item's single-value setting (expression slot 10) computes,
// which the item's attribute loading takes instead of the stored value.
//
//   ItemValueResult result(context, item, object);
//   if (result.known) value = result.value; else load the attribute
//
// The item's attribute path stays published for the expression until the
// record ends.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/evaluation/attributepathguard.h"

class Item;
struct ViewProcessContext;

struct ItemValueResult {
  // Evaluates the expression with the context's scope as outer variables,
  // against `object` (the context's object when unset). An item without
  // the expression leaves `known` false and `value` blank.
  ItemValueResult(ViewProcessContext& context, Item& item, const JuxLib::CJuxValue& object);
  ItemValueResult(const ItemValueResult&) = delete;
  ItemValueResult& operator=(const ItemValueResult&) = delete;

  AttributePathGuard guard;
  bool known = false;
  JuxLib::CJuxValue value;
};
