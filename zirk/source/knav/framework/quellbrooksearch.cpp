/*
 * Sets the answer to false and raises it only after the component, its state and the domain's
 * value have all passed. Callers must look at `*available`, because the result is the same for
 * every outcome.
 */
#include "framework/quellbrooksearch.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

namespace {

constexpr char kComponent[] = "OVTQUELLBROOK@1.1001";
constexpr std::int64_t kComponentSwitchedOff = 2;

}  // namespace

HRESULT IsQuellbrookSearchAvailable(std::int32_t, const JuxLib::CJuxTransaction& transaction,
                                    bool* available) {
  *available = false;
  const JuxLib::CJuxObject component = JuxLib::CJuxRuntime::GetSoftwareComponent(kComponent, true);
  if (!JuxLib::HasValue(component)) return S_OK;
  const JuxLib::CJuxEnum state = ObjectGetEnum_componentstate(component, transaction);
  // An unset state counts like 2; any other state goes on to the domain check.
  if (!JuxLib::HasValue(state) || state.ToInteger() == kComponentSwitchedOff) return S_OK;
  JuxLib::CJuxValue enabled;
  const JuxLib::CJuxObject domain = JuxLib::CJuxRuntime::GetCurrentDomain();
  // A failing action is treated like an unset value or 0.
  if (SUCCEEDED(ObjectCallAction_GetDomainValue(domain, transaction,
                                                *JuxRef_EnterpriseSearchFeature(), enabled))) {
    *available = JuxLib::HasValue(enabled) && enabled.ToInteger() != 0;
  }
  return S_OK;
}
