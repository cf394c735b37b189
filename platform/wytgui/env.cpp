#include "wytgui/env.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace WytGuiBase {
namespace {

struct EnvCache {
  std::mutex mutex;
  std::map<std::string, std::optional<std::string>, std::less<>> values;
};

EnvCache& TheCache() {
  static auto* cache = new EnvCache;
  return *cache;
}

}  // namespace

std::string GetEnv(std::string_view name, std::string_view default_value) {
  EnvCache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto entry = cache.values.find(name);
  if (entry == cache.values.end()) {
    std::string key(name);
    const char* value = std::getenv(key.c_str());
    entry = cache.values
                .emplace(std::move(key), value ? std::optional<std::string>(value) : std::nullopt)
                .first;
  }
  return entry->second ? *entry->second : std::string(default_value);
}

void ResetEnvForTesting() {
  EnvCache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.values.clear();
}

}  // namespace WytGuiBase
