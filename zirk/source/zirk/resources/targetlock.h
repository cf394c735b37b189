// Preparations of one target directory run one at a time: two that wrote
// the same files at once could interleave their steps (a link made from a
// file the other is about to replace).
#pragma once

#include <mutex>
#include <string_view>

// Holds the lock of `target` for a scope. Targets share a small fixed set
// of locks by the hash of their path, so unrelated targets may wait for
// each other, never for long.
class TargetLock {
 public:
  explicit TargetLock(std::string_view target);
  TargetLock(const TargetLock&) = delete;
  TargetLock& operator=(const TargetLock&) = delete;

 private:
  std::lock_guard<std::mutex> hold_;
};
