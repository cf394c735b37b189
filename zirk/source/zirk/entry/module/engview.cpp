#include "entry/module/engview.h"

#include "entry/engineservices/engineviewservice.h"
#include "state/servicecache.h"

CEngineViewService* GetThreadEngineViewService() {
  EngineCacheRef<ServiceCache> cache = GetServiceCache();
  if (cache->Service() == nullptr) {
    // The cache's reference keeps the object (and so the library) alive
    // until the thread's cache record goes.
    ComPtr<ComObject<CEngineViewService>> created = ComObject<CEngineViewService>::Create();
    if (!created) return nullptr;
    cache->Keep(created->GetUnknown());
  }
  // The identity is the IServiceProvider base.
  return static_cast<CEngineViewService*>(static_cast<IServiceProvider*>(cache->Service()));
}

HRESULT GetEngineViewService(IUnknown** service) {
  if (service == nullptr) return E_POINTER;
  CEngineViewService* found = GetThreadEngineViewService();
  *service = found != nullptr ? static_cast<IServiceProvider*>(found) : nullptr;
  return found != nullptr ? S_OK : E_FAIL;
}
