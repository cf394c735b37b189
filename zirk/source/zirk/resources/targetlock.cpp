#include "resources/targetlock.h"

#include <array>
#include <functional>
#include <string>

namespace {

std::mutex& LockOf(std::string_view target) {
  // Constant-initialised, so no thread can see it half made.
  static std::array<std::mutex, 31> locks;
  return locks[std::hash<std::string_view>{}(target) % locks.size()];
}

}  // namespace

TargetLock::TargetLock(std::string_view target) : hold_(LockOf(target)) {}
