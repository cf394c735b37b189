// A path in the file system and its parts; the base of File and Directory.
// Paths are UTF-8 with '/' separators; '\' in a path from Windows-style text
// becomes '/', and a leading "\\?\" is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

class DirectoryEntry {
 public:
  DirectoryEntry() = default;
  explicit DirectoryEntry(std::string_view path);

  const std::string& GetPath() const { return path_; }
  bool IsEmpty() const { return path_.empty(); }

  // "dir/report.final.pdf": tail "report.final.pdf", base name
  // "report.final", extension "pdf" (without the dot; empty when none).
  std::string GetTail() const;
  std::string GetBasename() const;
  std::string GetExtension() const;
  // The extension GetExtension gives for `path`, read in place.
  static std::string_view ExtensionOf(std::string_view path);

  // Modification time in seconds since 1970-01-01 UTC. False (with the last
  // error set) when the entry cannot be read or changed.
  bool GetModificationTime(std::int64_t* seconds) const;
  bool SetModificationTime(std::int64_t seconds) const;
  // Birth time, where the file system keeps one; false when it does not.
  bool GetCreationTime(std::int64_t* seconds) const;

 protected:
  static std::string NormalizePath(std::string_view path);

  std::string path_;
};

}  // namespace WytGuiBase
