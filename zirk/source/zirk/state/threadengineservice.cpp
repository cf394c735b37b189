/*
 * Answers with the calling thread's service object: through the getter stored here for all
 * threads, or from the service cache while none is stored.
 */
#include "state/threadengineservice.h"

#include "state/servicecache.h"

#include <atomic>

namespace {

std::atomic<EngineServiceGetter> installed_getter{nullptr};

}  // namespace

void InstallEngineServiceGetter(EngineServiceGetter getter) {
  installed_getter.store(getter, std::memory_order_release);
}

HRESULT GetThreadEngineService(IUnknown** service) {
  if (service == nullptr) return E_POINTER;
  // Loaded once, so the pointer tested is the one called even when another thread installs a
  // different getter in between.
  if (EngineServiceGetter getter = installed_getter.load(std::memory_order_acquire)) {
    return getter(service);
  }
  *service = GetServiceCache()->Service();
  return *service != nullptr ? S_OK : E_FAIL;
}
