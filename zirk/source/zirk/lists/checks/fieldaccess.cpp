#include "lists/checks/fieldaccess.h"

#include "h/droppedresult.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The user holds one of the rights of `access_set` on `object`; the first
// that holds decides.
bool HoldsOneRight(const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                   const JuxLib::CJuxValueArray& access_set) {
  const CJuxObject target = CJuxObject::FromValue(object.Scalar());
  for (std::uint32_t i = 0; i < access_set.GetCount(); ++i) {
    if (target.CheckAccess(transaction, CJuxObject::FromValue(access_set[i])).ToBoolean()) {
      return true;
    }
  }
  return false;
}

}  // namespace

FieldAccess& EvaluateFieldAccessSet(FieldAccess& record, ViewProcessContext& context, Item& item,
                                    const CJuxValue& object, const CJuxValue& value) {
  record.transaction = context.transaction;
  record.item = &item;
  record.object = object;
  record.saved_write = item.write;
  record.access_set.Clear();
  if (!item.write || !IsParsed(item.access_set_expression)) return record;
  // Without the path the expression reads the item's own.
  DropResult("publishing the item's attribute path",
             SetAttributePathVariables(record.guard, context, item));
  CJuxValue scope;
  const CJuxValue built =
      BuildControlScope(context, scope, &item, CJuxValue(), value, CJuxValue(), {});
  if (!JuxLib::HasValue(built)) return record;
  const CJuxValue answer = EvaluateInControlScope(context, item.access_set_expression, built,
                                                  context.variables, object, CJuxValue());
  // An answer that names no objects narrows nothing.
  DropResult("reading the access set",
             record.access_set.AssignOrEmpty(answer, JuxLib::CJuxType::OBJECT));
  if (record.access_set.GetCount() > 0) {
    item.write = HoldsOneRight(context.transaction, object, record.access_set);
  }
  return record;
}

void EndFieldAccess(FieldAccess& record) {
  if (record.item != nullptr) record.item->write = record.saved_write;
  ClearAttributePathVariables(record.guard);
}
