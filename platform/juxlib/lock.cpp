#include "juxlib/lock.h"

#include "juxlib/readmostlymutex.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <thread>

namespace JuxLib {
namespace {

// Re-entrant by owner and depth, so that a leave by a thread that does not
// hold the section can be refused instead of corrupting the lock. Threads
// wait on the mutex itself: request threads pass through a section many
// times per page, and a condition variable signalled on every leave made
// them queue on its inner lock.
class NamedSection {
 public:
  void Enter() {
    const std::thread::id self = std::this_thread::get_id();
    // Only the owner can find its own id here, so a relaxed read will do.
    if (owner_.load(std::memory_order_relaxed) != self) {
      mutex_.lock();
      owner_.store(self, std::memory_order_relaxed);
    }
    ++depth_;
  }

  bool Leave() {
    if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id()) return false;
    if (--depth_ == 0) {
      owner_.store(std::thread::id(), std::memory_order_relaxed);
      mutex_.unlock();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_;
  int depth_ = 0;  // the owner's alone
};

// Sections live as long as the process: a name once used is kept, so that a
// thread waiting on a section never sees it go away. Names are looked up far
// more often than added.
NamedSection& SectionNamed(const char* site) {
  static ReadMostlyMutex registry_mutex;
  static auto* registry = new std::map<std::string, std::unique_ptr<NamedSection>, std::less<>>;
  {
    std::shared_lock lock(registry_mutex);
    auto it = registry->find(std::string_view(site));
    if (it != registry->end()) return *it->second;
  }
  std::unique_lock lock(registry_mutex);
  auto it = registry->find(std::string_view(site));
  if (it == registry->end()) {
    it = registry->emplace(site, std::make_unique<NamedSection>()).first;
  }
  return *it->second;
}

}  // namespace

HRESULT JuxEnter(DWORD size, const char* site) {
  if (size != 1) return E_INVALIDARG;
  return JuxEnter(site);
}

HRESULT JuxEnter(const char* site) {
  if (site == nullptr) return E_POINTER;
  SectionNamed(site).Enter();
  return S_OK;
}

HRESULT JuxLeave(const char* site) {
  if (site == nullptr) return E_POINTER;
  return SectionNamed(site).Leave() ? S_OK : E_UNEXPECTED;
}

JuxSection::JuxSection(const char* site)
    : site_(site != nullptr ? site : ""), entered_(SUCCEEDED(JuxEnter(site))) {}

JuxSection::~JuxSection() {
  if (entered_) JuxLeave(site_.c_str());
}

}  // namespace JuxLib
