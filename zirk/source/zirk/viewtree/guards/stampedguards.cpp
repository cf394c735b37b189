/*
 * Records an object with its change date-time when a guard is made, and later decides whether the
 * same object, unchanged, still applies. Both guards look their object up again through the
 * context and leave the verdict to StampedObject::Compare. The recorded date-time is read in the
 * transaction given at construction, the current one in the context's.
 */
#include "viewtree/guards/stampedguards.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/listsearch.h"
#include "viewtree/guards/templatecategory.h"
#include "wytgui/datetime.h"

namespace {

using JuxLib::CJuxObject;

bool IsSet(const CJuxObject& object) { return !JuxLib::IsNullValue(object.Scalar()); }

}  // namespace

// With 5 s 100 ms recorded, 5 s 900 ms is equal and 6 s 100 ms is not.
bool DateTimeEqualsToSecond(const JuxLib::CJuxValue& recorded, const JuxLib::CJuxValue& current) {
  WytGuiBase::DateTime first;
  WytGuiBase::DateTime second;
  JuxLib::CJuxDateTime::Unpack(recorded, first);
  JuxLib::CJuxDateTime::Unpack(current, second);
  return first == second;
}

StampedObject::StampedObject(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                             const CJuxObject& view_definition)
    : view_definition(view_definition),
      object(object),
      date_time(ObjectGetDateTime_aspectchanged(object, transaction)) {}

// An unset view definition answers false before its enum is read.
bool StampedObject::IsAskedFor(const ViewProcessContext& context) const {
  return IsSet(view_definition) &&
         ObjectGetEnum_viewperobject(view_definition, context.transaction).ToInteger() == 1;
}

// The tests for set objects come first, so that object equality and date-times are compared only
// between two set objects.
HRESULT StampedObject::Compare(const ViewProcessContext& context, const CJuxObject& current) const {
  if (IsSet(object) != IsSet(current)) return S_FALSE;
  if (!IsSet(object)) return S_OK;
  if (!(object == current)) return S_FALSE;
  return DateTimeEqualsToSecond(date_time,
                                ObjectGetDateTime_aspectchanged(current, context.transaction))
             ? S_OK
             : S_FALSE;
}

HRESULT CheckAspectGuard::Check(ViewProcessContext& context, Item*) {
  return recorded.Compare(context, GetSearchAspect(context, recorded.IsAskedFor(context)));
}

HRESULT CheckAspectGuard::Clone(GuardList& list) const {
  return list.Append(new CheckAspectGuard(*this));
}

// The category is reset when none is determined, so that Compare sees an unset object whatever the
// lookup left there.
HRESULT CheckCategoryGuard::Check(ViewProcessContext& context, Item*) {
  TemplateCategory current;
  if (!GetTemplateCategory(context, recorded.IsAskedFor(context), &current)) {
    current.category = CJuxObject();
  }
  return recorded.Compare(context, current.category);
}

HRESULT CheckCategoryGuard::Clone(GuardList& list) const {
  return list.Append(new CheckCategoryGuard(*this));
}
