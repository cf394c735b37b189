#include "viewtree/builtincontrol.h"

#include "viewtree/controlfromcache.h"

HRESULT CreateBuiltInControl(IUnknown** control, VC& container, const JuxLib::CJuxValue& object,
                             const char* text, const JuxLib::CJuxValue& parameters,
                             const JuxLib::CJuxValue& argument1,
                             const JuxLib::CJuxValue& argument2) {
  EngineCacheRef<BuiltInControlCache> cache = GetBuiltInControlCache();
  if (cache.get() == nullptr) return E_OUTOFMEMORY;
  JuxLib::CJuxValue slot;
  return CreateControlFromCache(*cache, control, container, object, slot,
                                text != nullptr ? text : "", parameters, argument1, argument2);
}
