#include "state/asyncjobpool.h"

// The pool comes with the background-job engine; until then nothing is run.
HRESULT PutAsyncJob(IUnknown* job, IAJobStatus** status) {
  if (status != nullptr) *status = nullptr;
  return job == nullptr ? E_INVALIDARG : E_NOTIMPL;
}
