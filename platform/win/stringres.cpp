#include "win/stringres.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

using Table = std::unordered_map<UINT, std::string>;

struct Registry {
  std::shared_mutex mutex;
  std::unordered_map<const void*, Table> tables;
};

// Never destroyed: modules may unregister from their own static destructors.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

void RegisterStringResources(const void* module, std::span<const StringResource> table) {
  Table texts;
  for (const StringResource& entry : table) texts[entry.id] = entry.text ? entry.text : "";
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  registry.tables[module] = std::move(texts);
}

void UnregisterStringResources(const void* module) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  registry.tables.erase(module);
}

std::optional<std::string> LoadStringResource(const void* module, UINT id) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  auto table = registry.tables.find(module);
  if (table == registry.tables.end()) return std::nullopt;
  auto text = table->second.find(id);
  if (text == table->second.end()) return std::nullopt;
  return text->second;
}
