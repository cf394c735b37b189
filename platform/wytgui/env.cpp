#include "wytgui/env.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace WytGuiBase {
namespace {

using EnvValues = std::map<std::string, std::optional<std::string>, std::less<>>;

// The kept values as an immutable snapshot that readers take without a lock:
// request threads read settings on every request. A value not kept yet makes
// a new snapshot; the ones it replaces stay alive, since a reader may still
// look at them (a process reads few distinct variables).
struct EnvCache {
  std::mutex mutex;  // for writers
  std::atomic<const EnvValues*> current;
  std::vector<std::unique_ptr<const EnvValues>> snapshots;  // under mutex

  EnvCache() { Publish(EnvValues{}); }

  void Publish(EnvValues values) {
    snapshots.push_back(std::make_unique<const EnvValues>(std::move(values)));
    current.store(snapshots.back().get(), std::memory_order_release);
  }
};

EnvCache& TheCache() {
  // Never destroyed: threads may read settings while the process ends.
  static auto* cache = new EnvCache;
  return *cache;
}

std::optional<std::string> Keep(EnvCache& cache, std::string_view name) {
  std::lock_guard lock(cache.mutex);
  const EnvValues& kept = *cache.current.load(std::memory_order_acquire);
  if (const auto entry = kept.find(name); entry != kept.end()) return entry->second;
  std::string key(name);
  const char* value = std::getenv(key.c_str());
  std::optional<std::string> read = value ? std::optional<std::string>(value) : std::nullopt;
  EnvValues values = kept;
  values.emplace(std::move(key), read);
  cache.Publish(std::move(values));
  return read;
}

}  // namespace

std::string GetEnv(std::string_view name, std::string_view default_value) {
  EnvCache& cache = TheCache();
  const EnvValues& kept = *cache.current.load(std::memory_order_acquire);
  if (const auto entry = kept.find(name); entry != kept.end()) {
    return entry->second ? *entry->second : std::string(default_value);
  }
  const std::optional<std::string> value = Keep(cache, name);
  return value ? *value : std::string(default_value);
}

void ResetEnvForTesting() {
  EnvCache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.Publish(EnvValues{});
}

}  // namespace WytGuiBase
