/*
 * Keeps the process-wide id counters and name tables behind one mutex. Each operation takes the
 * lock once and none calls another while holding it, which matters because std::mutex is not
 * recursive. Lookups return copies, so a name stays usable after another thread removes or
 * replaces it.
 */
#include "telemetry/registry.h"

namespace ApmRecorder {

Registry& Registry::Get() {
  // Never destroyed: threads may still record while the process exits.
  static Registry& registry = *new Registry;
  return registry;
}

std::uint32_t Registry::AddModule(std::string title) {
  const std::lock_guard lock(mutex_);
  // Incrementing first makes the first id 1. Removal leaves the counter alone, so a removed
  // module's id is not handed to the next one.
  modules_.emplace(++last_module_, std::move(title));
  return last_module_;
}

void Registry::RemoveModule(std::uint32_t module) {
  const std::lock_guard lock(mutex_);
  modules_.erase(module);
  // Pairs sort by module, then event, so for module 2 the range from {2, 0} through {2,
  // UINT32_MAX} is exactly its events.
  events_.erase(events_.lower_bound({module, 0}), events_.upper_bound({module, UINT32_MAX}));
}

std::optional<std::string> Registry::ModuleTitle(std::uint32_t module) const {
  const std::lock_guard lock(mutex_);
  const auto it = modules_.find(module);
  if (it == modules_.end()) return std::nullopt;
  return it->second;
}

void Registry::AddEvent(std::uint32_t module, std::uint32_t event, std::string name) {
  const std::lock_guard lock(mutex_);
  // A repeated registration replaces the name. The module itself is not looked up.
  events_.insert_or_assign({module, event}, std::move(name));
}

std::optional<std::string> Registry::EventName(std::uint32_t module, std::uint32_t event) const {
  const std::lock_guard lock(mutex_);
  const auto it = events_.find({module, event});
  if (it == events_.end()) return std::nullopt;
  return it->second;
}

std::uint32_t Registry::AddApplication() {
  const std::lock_guard lock(mutex_);
  return ++last_application_;
}

std::uint32_t Registry::AddCounter() {
  const std::lock_guard lock(mutex_);
  return ++last_counter_;
}

}  // namespace ApmRecorder
