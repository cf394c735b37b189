/*
 * Carries out a cache clear along one of two paths: a true first parameter only hands over the
 * temporary directory, and otherwise the engine cache version is raised before a preparation pass
 * is requested.
 */
#include "resources/clientfiles/cacheclear.h"

#include "juxlib/method.h"
#include "resources/clientfiles/preparethread.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "state/enginecacheregistry.h"
#include "wytgui/trace.h"

HRESULT HandOverTmpDirectory() {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const std::string directory = GetTmpDirectoryHolder().Get();
  return HandTmpDirectoryToKernel(transaction, JuxLib::CJuxString::FromCStr(directory.c_str()));
}

HRESULT OVTZIRKCacheClear(JuxLib::CJuxObject* object, JuxLib::CJuxTransaction* transaction,
                          JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  if (JuxLib::GetParameterValue(*method, 1).ToBoolean()) {
    // The kernel hears nothing of it: the trace is the only witness.
    if (const HRESULT handed = HandOverTmpDirectory(); FAILED(handed)) {
      WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 4, "etcsync",
                            "OVTZIRKCacheClear: the temporary resource directory was not handed "
                            "over (0x%08X), dropped",
                            static_cast<unsigned>(handed));
    }
    return S_OK;
  }
  // Comes before the pass is requested, so the caches are given up even when the second parameter
  // forbids a pass or the request is refused with E_ABORT.
  EngineCache::RaiseVersion();
  const JuxLib::CJuxValue prepare = JuxLib::GetParameterValue(*method, 2);
  if (JuxLib::HasValue(prepare) && !prepare.ToBoolean()) return S_OK;
  // Only a null method is refused; a null object or transaction is replaced by a default-made one.
  return RequestPreparationPass(object != nullptr ? *object : JuxLib::CJuxObject(),
                                transaction != nullptr ? *transaction : JuxLib::CJuxTransaction());
}
