#include "viewtree/lookup/builtincontrol.h"

#include "state/controlcaches.h"
#include "viewtree/controldefinitions/cachedcontrollookup.h"

HRESULT GetBuiltInControl(ViewProcessContext& context, const JuxLib::CJuxValue& object,
                          const char* name, const JuxLib::CJuxValue& parameters,
                          const void* owner_tag, IControl** control) {
  ControlCacheRequest request;
  request.attribute = object;
  request.control_name = name != nullptr ? name : "";
  request.parameters = parameters;
  request.owner_tag = owner_tag;
  return LookupCachedControl(*GetBuiltInControlCache(), control, context, std::move(request),
                             ChildContainersOf(context));
}
