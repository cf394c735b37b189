#include "entry/engview.h"

// The service object comes with the engine services, kept in the thread's
// ServiceCache (state/servicecache.h); until then no thread has one, and
// callers take their "none" path.
HRESULT GetEngineViewService(IUnknown** service) {
  if (service == nullptr) return E_POINTER;
  *service = nullptr;
  return E_FAIL;
}
