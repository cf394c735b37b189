#include "juxlib/lock.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace JuxLib {
namespace {

// Re-entrant by owner and depth, so that a leave by a thread that does not
// hold the section can be refused instead of corrupting the lock.
class NamedSection {
 public:
  void Enter() {
    std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    if (owner_ != self) {
      released_.wait(lock, [this] { return depth_ == 0; });
      owner_ = self;
    }
    ++depth_;
  }

  bool Leave() {
    std::unique_lock lock(mutex_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--depth_ == 0) {
      owner_ = {};
      lock.unlock();
      released_.notify_one();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;
  int depth_ = 0;
};

// Sections live as long as the process: a name once used is kept, so that a
// thread waiting on a section never sees it go away.
NamedSection& SectionNamed(const char* site) {
  static std::mutex registry_mutex;
  static auto* registry = new std::map<std::string, std::unique_ptr<NamedSection>, std::less<>>;
  std::lock_guard lock(registry_mutex);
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
