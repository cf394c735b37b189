// Least form until the list views are built: a row's cell, and a form
// field's value, is what the item's value setting computes for the object,
// else the value at the item's attribute path.
#include "language/texts/attributevalue.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/itemvalueresult.h"
#include "viewtree/item/item.h"

HRESULT Item::LoadAttributeForObject(ViewProcessContext& context, const JuxLib::CJuxValue& object,
                                     JuxLib::CJuxValue* out, const JuxLib::CJuxValue&,
                                     std::int32_t) {
  const ItemValueResult set(context, *this, object);
  if (set.known) {
    *out = set.value;
    return S_OK;
  }
  return LoadValueAtPath(attribute_path, context.transaction, object, *out);
}
