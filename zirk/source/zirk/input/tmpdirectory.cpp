/*
 * Reads the host's temporary directory once per process and hands out copies of it.
 * InitTmpDirectory tests done without a lock, then again inside the engine's critical section, so
 * that one thread at a time asks the host; GetTmpDirectory takes only the holder's mutex and so
 * does not wait for that read.
 */
#include "input/tmpdirectory.h"

#include "h/engineerror.h"
#include "h/lazystatic.h"
#include "h/zirkcs.h"
#include "input/hosttext.h"
#include "juxlib/lock.h"

#include <atomic>
#include <mutex>

namespace {

struct TmpDirectoryHolder {
  std::atomic<bool> done{false};
  std::mutex mutex;
  std::string path;  // under mutex
};

TmpDirectoryHolder& GetHolder() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetTmpDirectoryHolder"),
                    [] { return TmpDirectoryHolder(); });
}

HRESULT ReadTmpDirectory(const JuxLib::CJuxValue& request, std::string& path) {
  const HRESULT status = request.GetResult();
  if (FAILED(status)) return status;
  const ComPtr<IWSInOut> channel = RequestChannelOf(request);
  if (!channel) return ReportEngineErrorText("cannot access control");
  const JuxLib::JuxSection serial("OVTZIRK@1.1001 (SerialContext)");
  return ReadServerVariable(*channel.Get(), "REPLICATIONDIRECTORY", path);
}

}  // namespace

HRESULT InitTmpDirectory(const JuxLib::CJuxValue& request) {
  TmpDirectoryHolder& holder = GetHolder();
  if (holder.done.load(std::memory_order_acquire)) return S_OK;
  const CriticalSectionGuard guard = EnterZIrkCS("InitTmpDirectory");
  // Another thread may have finished the read while this one waited for the section.
  if (holder.done.load(std::memory_order_relaxed)) return S_OK;
  std::string path;
  const HRESULT result = ReadTmpDirectory(request, path);
  if (FAILED(result)) return result;
  {
    const std::lock_guard lock(holder.mutex);
    holder.path = std::move(path);
  }
  // Set last, so a thread that sees done finds the path already stored; a failed read returns
  // above and leaves done false.
  holder.done.store(true, std::memory_order_release);
  return result;
}

std::string GetTmpDirectory() {
  TmpDirectoryHolder& holder = GetHolder();
  const std::lock_guard lock(holder.mutex);
  return holder.path;
}

void ResetTmpDirectoryForTesting() {
  TmpDirectoryHolder& holder = GetHolder();
  const std::lock_guard lock(holder.mutex);
  holder.path.clear();
  holder.done.store(false, std::memory_order_release);
}
