// Preparations that write one folder run one at a time: two that wrote it
// at once could interleave their steps and leave it half one's and half the
// other's (a shared style source of one beside the combined style sheet of
// the other, a link made from a file the other is about to replace). A
// preparation names every folder it writes before it starts and holds their
// locks for its whole run; they are taken in one order, so two preparations
// never wait for each other in a circle.
//
//   const FolderLocks locks({target, root + "/" + theme.ident});
#pragma once

#include <mutex>
#include <string>
#include <vector>

class FolderLocks {
 public:
  explicit FolderLocks(const std::vector<std::string>& folders);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

 private:
  // Folders share a small fixed set of locks by the hash of their path, so
  // unrelated folders may wait for each other, never for long; held in the
  // order of that set.
  std::vector<std::mutex*> held_;
};
