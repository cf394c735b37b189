#include "viewtree/lookup/contextobjectkind.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"

bool ResolveContextObjectKind(const AppView& view, const ViewProcessContext& context) {
  if (view.context_lookup || !JuxLib::HasValue(context.object)) return false;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(context.object.Scalar());
  JuxLib::CJuxObject candidate;
  if (object.GetClass().IsClass(*JuxRef_ComponentDescription())) {
    candidate = object;
  } else if (object.GetClass().IsClass(*JuxRef_ComponentObject())) {
    candidate = ObjectGetObject_objcomponent(object, context.transaction);
  } else {
    return false;
  }
  // The kind is read as the kernel holds it now, not as the call's
  // transaction sees it.
  const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
  return ObjectGetEnum_componentstate(candidate, fresh).ToInteger() == 1;
}
