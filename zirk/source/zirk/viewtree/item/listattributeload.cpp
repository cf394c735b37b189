// Least form until the list views are built: a row's cell is the value at
// the item's attribute path.
#include "language/texts/attributevalue.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

HRESULT Item::LoadAttributeForObject(ViewProcessContext& context, const JuxLib::CJuxValue& object,
                                     JuxLib::CJuxValue* out, const JuxLib::CJuxValue&,
                                     std::int32_t) {
  return LoadValueAtPath(attribute_path, context.transaction, object, *out);
}
