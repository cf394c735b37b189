#include "resources/dispatchers/listviewusecases.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/runningcontrol.h"
#include "state/dispatchercache.h"

namespace {

// The cache entry of the running request's dispatcher; null outside a
// request. The failure of reaching the request's control.
HRESULT FindRequestDispatcher(const JuxLib::CJuxTransaction& transaction,
                              const DispatcherEntry*& entry) {
  entry = nullptr;
  CZIRKControl* control = nullptr;
  const HRESULT found = FindRunningControl(control);
  if (FAILED(found)) return found;
  if (control == nullptr) return S_OK;
  entry = &GetDispatcherCache()->Get(transaction,
                                     JuxLib::CJuxObject::FromValue(control->GetProfileObject()));
  return S_OK;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetSupportedListViews(JuxLib::CJuxObject*,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const DispatcherEntry* entry = nullptr;
  if (const HRESULT hr = FindRequestDispatcher(*transaction, entry); FAILED(hr)) return hr;
  return JuxLib::SetParameter(*method, 1, *JuxRef_ListViewKinds(),
                              entry != nullptr ? entry->ListViews() : JuxLib::CJuxValueArray());
}

OVT_EXPORT HRESULT OVTZIRKIsSupported(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                      JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const DispatcherEntry* entry = nullptr;
  if (const HRESULT hr = FindRequestDispatcher(*transaction, entry); FAILED(hr)) return hr;
  if (entry == nullptr)
    return JuxLib::SetParameter(*method, 2, *JuxRef_Boolean(), JuxLib::CJuxValue());
  const bool offered =
      JuxLib::ValueArrayFindInteger(entry->Options(), JuxLib::GetParameterValue(*method, 1), 0) !=
      JuxLib::kNotFound;
  return JuxLib::SetParameter(*method, 2, *JuxRef_Boolean(),
                              JuxLib::CJuxBoolean::FromBool(offered));
}
