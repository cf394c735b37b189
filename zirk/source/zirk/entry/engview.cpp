#include "entry/engview.h"

// The service object and its per-thread cache come with the engine services;
// until then no thread has one, and callers take their "none" path.
HRESULT GetEngineViewService(IUnknown** service) {
  if (service == nullptr) return E_POINTER;
  *service = nullptr;
  return E_FAIL;
}
