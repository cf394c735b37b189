#include "resources/clientfiles/folderlocks.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

namespace {

// Constant-initialised, so no thread can see it half made.
std::array<std::mutex, 31> locks;

// A folder written "a/./b/" is the folder "a/b".
std::mutex* LockOf(const std::string& folder) {
  std::string path = std::filesystem::path(folder).lexically_normal().string();
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return &locks[std::hash<std::string>{}(path) % locks.size()];
}

}  // namespace

FolderLocks::FolderLocks(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) held_.push_back(LockOf(folder));
  // The one order: by place in the set; a lock two folders share is taken once.
  std::sort(held_.begin(), held_.end());
  held_.erase(std::unique(held_.begin(), held_.end()), held_.end());
  for (std::mutex* lock : held_) lock->lock();
}

FolderLocks::~FolderLocks() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) (*it)->unlock();
}
