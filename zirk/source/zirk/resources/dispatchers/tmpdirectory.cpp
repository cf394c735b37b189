#include "resources/dispatchers/tmpdirectory.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/lazystatic.h"
#include "h/zirkcs.h"
#include "input/hosttext.h"
#include "juxlib/juxruntime.h"
#include "juxlib/lock.h"

#include <atomic>

namespace {

// Whether a request gave the directory; written under ZIrkCS.
std::atomic<bool>& InitDone() {
  static std::atomic<bool> done{false};
  return done;
}

HRESULT ReadTmpDirectory(const JuxLib::CJuxValue& request, std::string& path) {
  if (HRESULT status = request.GetResult(); FAILED(status)) return status;
  const ComPtr<IWSInOut> channel = RequestChannelOf(request);
  if (!channel) return ReportEngineErrorText("cannot access control");
  const JuxLib::JuxSection serial("OVTZIRK@1.1001 (SerialContext)");
  return ReadServerVariable(*channel.Get(), "REPLICATIONDIRECTORY", path);
}

}  // namespace

std::string TmpDirectoryHolder::Get() const {
  const std::lock_guard lock(mutex_);
  return path_;
}

void TmpDirectoryHolder::Set(std::string path) {
  const std::lock_guard lock(mutex_);
  path_ = std::move(path);
}

TmpDirectoryHolder& GetTmpDirectoryHolder() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetTmpDirectoryHolder"),
                    [] { return TmpDirectoryHolder(); });
}

HRESULT InitTmpDirectory(const JuxLib::CJuxValue& request) {
  std::atomic<bool>& done = InitDone();
  if (done.load(std::memory_order_acquire)) return S_OK;
  const CriticalSectionGuard guard = EnterZIrkCS("InitTmpDirectory");
  if (done.load(std::memory_order_relaxed)) return S_OK;
  std::string path;
  const HRESULT result = ReadTmpDirectory(request, path);
  if (FAILED(result)) return result;
  GetTmpDirectoryHolder().Set(std::move(path));
  done.store(true, std::memory_order_release);
  return result;
}

void ResetTmpDirectoryForTesting() {
  GetTmpDirectoryHolder().Set({});
  InitDone().store(false, std::memory_order_release);
}

HRESULT HandTmpDirectoryToKernel(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& directory) {
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  if (JuxLib::IsNullValue(user)) {
    const HRESULT missing = user.GetResult();
    return FAILED(missing) ? missing : OLE_E_BLANK;
  }
  return ObjectCallAction_SetResourceDirectory(user, transaction, directory);
}
