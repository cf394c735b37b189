// Items made from the fields of a form layout: each form-field aggregate
// names the attribute path from the view's object to the shown attribute,
// the field's label, width and layout, and the objects its list shows.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <memory>
#include <vector>

class Item;
struct ObjectTreeNode;

// Sets `item` up from the form field `field` of `definition`: the path's
// attributes (an attribute of the path that holds an error is left out),
// the label (the field's, else the name of the path's last attribute), the
// width, layout and name, the plain-field and related bytes
// (`first_flag` makes a plain field a plain input), the enumeration and the
// object nodes of the shown attribute (else of its type), of which `nodes`
// gains those for objects it has no node for yet. 0.
// (viewtree/item/formfielditem.cpp)
[[nodiscard]] HRESULT AddTreeNodeFromAggregate(Item& item,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxObject& definition,
                                               const JuxLib::CJuxValue& field,
                                               std::vector<std::unique_ptr<ObjectTreeNode>>& nodes,
                                               bool first_flag, bool second_flag);
