#include "wytgui/env.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace WytGuiBase {
namespace {

using EnvValues = std::map<std::string, std::optional<std::string>, std::less<>>;

// The process's kept values; a kept value never changes until a reset, which
// raises the generation.
struct EnvCache {
  std::mutex mutex;
  EnvValues values;
  std::atomic<std::uint64_t> generation{0};
};

EnvCache& TheCache() {
  static auto* cache = new EnvCache;
  return *cache;
}

// Each thread's copy of the values it asked for, so that request threads
// reading settings on every request share no lock.
struct ThreadEnv {
  std::uint64_t generation = ~std::uint64_t{0};
  EnvValues values;
};

// A copy: a reset may empty the map once the lock is gone.
std::optional<std::string> KeptValue(EnvCache& cache, std::string_view name) {
  std::lock_guard lock(cache.mutex);
  auto entry = cache.values.find(name);
  if (entry == cache.values.end()) {
    std::string key(name);
    const char* value = std::getenv(key.c_str());
    entry = cache.values
                .emplace(std::move(key), value ? std::optional<std::string>(value) : std::nullopt)
                .first;
  }
  return entry->second;
}

}  // namespace

std::string GetEnv(std::string_view name, std::string_view default_value) {
  EnvCache& cache = TheCache();
  thread_local ThreadEnv local;
  const std::uint64_t generation = cache.generation.load(std::memory_order_acquire);
  if (local.generation != generation) {
    local.values.clear();
    local.generation = generation;
  }
  auto entry = local.values.find(name);
  if (entry == local.values.end()) {
    entry = local.values.emplace(std::string(name), KeptValue(cache, name)).first;
  }
  return entry->second ? *entry->second : std::string(default_value);
}

void ResetEnvForTesting() {
  EnvCache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.values.clear();
  cache.generation.fetch_add(1, std::memory_order_release);
}

}  // namespace WytGuiBase
