// A process-wide copy of settings that is built on first use and kept once
// a build succeeds. A failed build is not kept: the next use builds again,
// so that a passing fault of the kernel does not stay for the process.
//
// Builds run under the shared lazy-static lock at the cache's lock site;
// once kept, the copy is read without a lock.
#pragma once

#include "com/hresult.h"
#include "wytgui/lazystaticlock.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

// Raised by ResetSettingsCachesForTesting: a copy kept before it is stale.
inline std::atomic<std::uint64_t>& SettingsCachesEpoch() {
  static std::atomic<std::uint64_t> epoch{0};
  return epoch;
}

// Tests only: every cache builds again on its next use, as in a new process,
// so that a test's configuration does not stay for the next test.
inline void ResetSettingsCachesForTesting() {
  SettingsCachesEpoch().fetch_add(1, std::memory_order_acq_rel);
}

template <class Settings>
class SettingsCache {
 public:
  // `site` names the lock site; a literal, since the cache keeps the view.
  explicit SettingsCache(std::string_view site) : site_(site) {}
  SettingsCache(const SettingsCache&) = delete;
  SettingsCache& operator=(const SettingsCache&) = delete;

  // The kept copy, or the answer of `build` (HRESULT(Settings&)) when there
  // is none yet: `settings` is written only when the answer is no failure.
  template <class Build>
  [[nodiscard]] HRESULT Get(Settings& settings, Build build) {
    const std::uint64_t epoch = SettingsCachesEpoch().load(std::memory_order_acquire);
    if (const Settings* kept = kept_.load(std::memory_order_acquire);
        kept && kept_epoch_.load(std::memory_order_acquire) == epoch) {
      settings = *kept;
      return S_OK;
    }
    WytGuiBase::TimedLock lock(WytGuiBase::GetLazyStaticLock(), site_);
    if (!storage_ || kept_epoch_.load(std::memory_order_relaxed) != epoch) {
      Settings built;
      if (HRESULT result = build(built); FAILED(result)) return result;
      kept_.store(nullptr, std::memory_order_release);
      storage_.emplace(std::move(built));
      kept_epoch_.store(epoch, std::memory_order_release);
      kept_.store(&*storage_, std::memory_order_release);
    }
    settings = *storage_;
    return S_OK;
  }

 private:
  const std::string_view site_;
  std::optional<Settings> storage_;
  std::atomic<const Settings*> kept_{nullptr};
  std::atomic<std::uint64_t> kept_epoch_{0};
};
