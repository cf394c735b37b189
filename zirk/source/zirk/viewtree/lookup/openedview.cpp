/*
 * Hands its arguments to the context's trail update and returns that result unchanged.
 */
#include "viewtree/lookup/openedview.h"

#include "viewcache/viewprocesscontext.h"

HRESULT RecordOpenedView(ViewProcessContext& context, const JuxLib::CJuxValue& view,
                         const JuxLib::CJuxValue& page, const JuxLib::CJuxValue& name) {
  return context.SetLastBreadcrumbView(view, page, name);
}
