/*
 * Fills a cache request from a container's fields and asks the thread's custom-control cache for
 * the control. The container overload copies the fields, the request overload does the lookup.
 */
#include "viewtree/lookup/controlfromcache.h"

#include "state/controlcaches.h"
#include "viewtree/controldefinitions/cachedcontrollookup.h"
#include "viewtree/vc.h"

HRESULT CreateCustomControl(VC& container, ViewProcessContext& context) {
  ControlCacheRequest request;
  request.attribute = container.attribute;
  request.control_object = container.control_object;
  request.control_id = std::string(container.control_id.View());
  request.control_name = std::string(container.control_name.View());
  request.parameters = container.parameters;
  request.owner_tag = container.owner_tag;
  IControl* control = nullptr;
  const HRESULT hr = CreateCustomControl(std::move(request), context, &control);
  // Adopt takes over the reference the lookup handed out, so none is added here; after a failure
  // the container keeps the control it had.
  if (SUCCEEDED(hr)) container.control = decltype(container.control)::Adopt(control);
  return hr;
}

HRESULT CreateCustomControl(ControlCacheRequest request, ViewProcessContext& context,
                            IControl** control) {
  return LookupCachedControl(*GetCustomControlCache(), control, context, std::move(request),
                             ChildContainersOf(context));
}
