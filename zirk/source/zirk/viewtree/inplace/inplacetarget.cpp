/*
 * Finds the object and attribute that an in-place edit changes. A single or forced definition is
 * answered at once from the item; a longer path is walked from the row's object, moving
 * `target.object` along each reference. The caller must set `target.object` before the call and
 * pass `aggregate` as false, because the walk only ever sets it to true.
 */
#include "viewtree/inplace/inplacetarget.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxObject;

namespace {

bool IsClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_ref) {
  return object.HasClass(*class_ref).ToBoolean();
}

bool IsWholeValueAttribute(const Item& item) {
  const CJuxObject& definition = item.definition;
  // The exclusion applies to the whole group of conditions, so the single aggregate attribute is
  // left out even when the item is multiple.
  return (item.multiple || IsClass(definition, JuxRef_AggregateAttribute()) ||
          IsClass(definition, JuxRef_ContentAttribute())) &&
         !(definition == *JuxRef_SingleAggregateAttribute());
}

}  // namespace

HRESULT ResolveInplaceTarget(const Item& item, const ViewProcessContext& context,
                             InplaceTarget& target, bool force) {
  target.definitions = item.attribute_path.definitions;
  const std::uint32_t count = target.definitions.GetCount();
  if (count == 1 || force) {
    target.aggregate = IsWholeValueAttribute(item);
    target.attribute_definition = item.definition;
    return S_OK;
  }
  CJuxObject aggregate_definition;
  CJuxObject aggregate_holder;
  bool stepped = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxObject definition = CJuxObject::FromValue(target.definitions[i]);
    if (IsClass(definition, JuxRef_AggregateAttribute())) {
      target.aggregate = true;
      if (!JuxLib::HasValue(aggregate_definition)) {
        aggregate_definition = definition;
        aggregate_holder = target.object;
      }
    } else if (IsClass(definition, JuxRef_ObjectAttribute()) && i + 1 < count) {
      const CJuxObject next = CJuxObject::FromValue(target.definitions[i + 1]);
      const CJuxObject referenced = CJuxObject::FromValue(
          target.object.GetAttributeValue(context.transaction, definition, 0));
      if (!JuxLib::HasValue(referenced.GetClass())) {
        const std::string next_name = next.GetName(context.transaction).GetChars();
        const std::string this_name = definition.GetName(context.transaction).GetChars();
        return JuxLib::RaiseKernelError(JuxId_ErrInplacePathBroken, {next_name, this_name});
      }
      // For the path owner, lines, title this step sets the referenced object and lines as the
      // attribute; lines, an aggregate, then only marks the aggregate edit.
      target.object = referenced;
      target.attribute_definition = next;
      stepped = true;
    }
  }
  // Without a step the object is still the row's, so the first aggregate's holder is the row
  // itself. A path with neither step nor aggregate leaves both fields blank.
  if (!stepped) {
    target.attribute_definition = aggregate_definition;
    target.object = aggregate_holder;
  }
  return S_OK;
}
