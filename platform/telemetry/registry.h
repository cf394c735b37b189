// The ids the recorder hands out and the names registered under them.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace ApmRecorder {

class Registry {
 public:
  // The registry of the process, never destroyed.
  static Registry& Get();

  // Modules get ids 1, 2, ... in order of registration.
  std::uint32_t AddModule(std::string title);
  // Forgets the module and its events.
  void RemoveModule(std::uint32_t module);
  std::optional<std::string> ModuleTitle(std::uint32_t module) const;

  void AddEvent(std::uint32_t module, std::uint32_t event, std::string name);
  std::optional<std::string> EventName(std::uint32_t module, std::uint32_t event) const;

  // Handle 1 is the process's own application; registered ones get 2, 3, ...
  static constexpr std::uint32_t kProcessApplication = 1;
  std::uint32_t AddApplication();

  // Counters get ids 1, 2, ...
  std::uint32_t AddCounter();

 private:
  mutable std::mutex mutex_;
  std::uint32_t last_module_ = 0;
  std::uint32_t last_application_ = kProcessApplication;
  std::uint32_t last_counter_ = 0;
  std::map<std::uint32_t, std::string> modules_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> events_;
};

}  // namespace ApmRecorder
