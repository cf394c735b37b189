// ValueListContext: the list being written for an item (its objects and
// the item whose rows they are), in the least form the item conditions
// need; the list views complete it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

class Item;
struct ViewProcessContext;

class ValueListContext {
 public:
  // Replaces `objects` by those that satisfy every condition of
  // `conditions` (kernel query texts), each condition bracketed; 0 always.
  // (viewtree/valuelistcontext.cpp)
  HRESULT EvalQueryBasedCondition(const Item& item, const JuxLib::CJuxValueArray& conditions,
                                  JuxLib::CJuxValueArray& objects);

  ViewProcessContext* context = nullptr;
  // The item whose rows are written; not owned.
  Item* item = nullptr;
  JuxLib::CJuxValueArray objects;
};
