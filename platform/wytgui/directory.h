// Directories: the base library's base directory and paths below it,
// unique new directories and recursive removal.
#pragma once

#include "wytgui/directoryentry.h"

#include <string>
#include <string_view>

namespace WytGuiBase {

enum class DirectoryType {
  // The base library's working directory: the setting OVT_TEMP_DIR, else
  // "ovt" in the system's temporary directory (TMPDIR, else /tmp). Either
  // must be a directory of this user closed to others (it is made so when
  // missing), and no link, below folders that only this user or root can
  // change, or that are sticky.
  kBase = 0,
};

// Where the base directory is to be, and what chose it: "OVT_TEMP_DIR",
// "TMPDIR" or "the system's temporary folder".
struct BaseDirectoryPlace {
  std::string setting;
  std::string path;
};
BaseDirectoryPlace GetBaseDirectoryPlace();

class Directory : public DirectoryEntry {
 public:
  Directory() = default;
  explicit Directory(std::string_view path) : DirectoryEntry(path) {}
  // The directory of `type`, created (owner only) when missing. The path is
  // empty when it cannot be created, or when it or a folder above it could
  // be changed by another user (who may have planted it in a shared
  // temporary directory).
  explicit Directory(DirectoryType type);

  // Appends a relative path ("ovtvtmp/tmp"). Refused, leaving the path
  // unchanged, for an empty directory, an absolute path or a ".." step.
  bool Append(std::string_view relative);
  // Appends a new unique name "<prefix>-XXXXXX". With `create` the directory
  // is made (owner only), so that the name is this caller's; without, the
  // name is one that did not exist. False leaves the path unchanged.
  bool AppendUnique(std::string_view prefix, bool create);
  // Goes up to the parent; false at the root or for a one-part path.
  bool Reduce();

  bool Exists() const;
  // Makes the directory, with missing parents when `parents`; an existing
  // directory counts as success when `exist_ok`.
  bool Create(bool parents, bool exist_ok) const;
  // Removes the directory; with `recursive`, everything in it first.
  // Symbolic links are removed, never followed, so nothing outside the tree
  // is touched.
  bool Remove(bool recursive) const;
};

}  // namespace WytGuiBase
