// The access to one field of one object: whether the user may change the
// item's attribute of that object (a table cell's row among them), as the
// item's access-set expression names the rights of which the user must
// hold one. The record keeps what it changed so the caller can put it back.
//
//   FieldAccess access;
//   EvaluateFieldAccessSet(access, context, item, object, value);
//   ... item.write ...
//   EndFieldAccess(access);
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "viewtree/evaluation/attributepathguard.h"

class Item;
struct ViewProcessContext;

struct FieldAccess {
  JuxLib::CJuxTransaction transaction;
  Item* item = nullptr;
  JuxLib::CJuxValue object;
  // The item's write flag before the record narrowed it.
  bool saved_write = false;
  // The rights the expression named; empty when it named none.
  JuxLib::CJuxValueArray access_set;
  AttributePathGuard guard;
};

// Fills `record` for `item` and `object`: with the item's write flag set
// and an access-set expression, the expression is evaluated in the item's
// control scope for `value` (the attribute path published while it runs)
// and its answer, as an object list, is the access set; a set that is not
// empty leaves the write flag set only when the user holds one of its
// rights on `object`. The record's guard stays set until EndFieldAccess.
// (lists/checks/fieldaccess.cpp)
FieldAccess& EvaluateFieldAccessSet(FieldAccess& record, ViewProcessContext& context, Item& item,
                                    const JuxLib::CJuxValue& object,
                                    const JuxLib::CJuxValue& value);
// Puts the item's write flag back and ends the evaluation.
void EndFieldAccess(FieldAccess& record);
