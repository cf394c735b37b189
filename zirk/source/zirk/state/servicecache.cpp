/*
 * Keeps one service object per thread and swaps its reference on change.
 */
#include "state/servicecache.h"

void ServiceCache::Keep(IUnknown* service) {
  service_ = service;
  if (reference_.Get() != service) reference_ = ComPtr<IUnknown>(service);
}

EngineCacheRef<ServiceCache> GetServiceCache() { return GetEngineCache<ServiceCache>(); }
