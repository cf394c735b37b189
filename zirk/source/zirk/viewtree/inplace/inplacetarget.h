// What an in-place edit of an item's attribute path changes: the object and
// the attribute definition at the end of the path's object steps.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

class Item;
struct ViewProcessContext;

struct InplaceTarget {
  // The attribute the edit writes.
  JuxLib::CJuxObject attribute_definition;
  // In: the row's object; out: the object that holds the attribute.
  JuxLib::CJuxObject object;
  // A copy of the item's attribute definitions.
  JuxLib::CJuxValueArray definitions;
  // The edit changes an aggregate (or multiple values) as a whole.
  bool aggregate = false;
};

// (viewtree/inplace/inplacetarget.cpp)
// With one definition, or with `force`, the item's own definition is the
// target: an aggregate edit when the item is multiple-valued or its
// definition an aggregate or content attribute (JUX.1.1.1.3611 aside).
// Otherwise the path is followed: each object attribute before the last
// definition moves to the object it references and to the next definition;
// the first aggregate attribute met marks an aggregate edit and is the
// target, with the object that holds it, when no object step follows. An
// object step that finds no object fails with JUX.1.1.1.18651 naming the
// next definition and this one, the target left at the last step reached.
[[nodiscard]] HRESULT ResolveInplaceTarget(const Item& item, const ViewProcessContext& context,
                                           InplaceTarget& target, bool force);
