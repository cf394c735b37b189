#include "resources/dispatchers/localtmpdirectory.h"

#include "h/engineerror.h"
#include "h/zirkcs.h"
#include "juxlib/transaction.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "wytgui/ansistr.h"
#include "wytgui/directory.h"

#include <atomic>

namespace {

struct LocalTmpDirectory {
  JuxLib::CJuxValue directory;
  HRESULT result = S_OK;
};

// Published once computed; the record is written only under ZIrkCS before.
std::atomic<const LocalTmpDirectory*> g_published{nullptr};

HRESULT DirectoryError(const char* what, const std::string& path) {
  return ReportEngineError(WytGuiBase::AnsiStr(std::string(what) + path));
}

HRESULT Compute(HRESULT boot, LocalTmpDirectory& local) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  WytGuiBase::Directory directory(WytGuiBase::DirectoryType::kBase);
  const std::string base = directory.GetPath();
  if (!directory.Append("ovtvtmp/tmp")) {
    return DirectoryError("cannot append resource directory: ", base);
  }
  if (!directory.Exists() && !directory.Create(true, true)) {
    return DirectoryError("cannot create resource directory: ", directory.GetPath());
  }
  local.directory = JuxLib::CJuxString::FromCStr(directory.GetPath().c_str());
  GetTmpDirectoryHolder().Set(directory.GetPath());
  if (FAILED(boot)) return boot;
  return HandTmpDirectoryToKernel(transaction, local.directory);
}

}  // namespace

HRESULT GetTmpDirectory(HRESULT boot, JuxLib::CJuxValue& directory) {
  const LocalTmpDirectory* local = g_published.load(std::memory_order_acquire);
  if (local == nullptr) {
    static LocalTmpDirectory computed;
    const CriticalSectionGuard guard = EnterZIrkCS("GetTmpDirectory");
    local = g_published.load(std::memory_order_relaxed);
    if (local == nullptr) {
      computed.result = Compute(boot, computed);
      g_published.store(&computed, std::memory_order_release);
      local = &computed;
    }
  }
  if (&directory != &local->directory) directory = local->directory;
  return local->result;
}
