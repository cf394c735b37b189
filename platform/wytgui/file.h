// Files: temporary files of the base library and plain paths, with the
// operations on whole files.
#pragma once

#include "wytgui/directory.h"
#include "wytgui/directoryentry.h"

#include <cstdint>
#include <string_view>

namespace WytGuiBase {

enum class FileType {
  // A file in the base directory (DirectoryType::kBase).
  kTemporary = 0,
};

class File : public DirectoryEntry {
 public:
  File() = default;
  explicit File(std::string_view path) : DirectoryEntry(path) {}
  // The file `name` in the directory of `type`. With `unique` the name gets
  // a unique part before its extension ("output.htm" becomes
  // "output-XXXXXX.htm"; ".xml" alone becomes "ovt-XXXXXX.xml") and the file
  // is created empty, owner only, so that the name is this caller's. The path
  // is empty when the file cannot be made.
  File(FileType type, std::string_view name, bool unique);
  // The file `name` in `directory`, created when `create` and missing.
  File(const Directory& directory, std::string_view name, bool create);
  // The file `name` in `directory` with a unique part as above, created
  // empty and owner only; the path is empty when it cannot be made.
  static File MakeUnique(const Directory& directory, std::string_view name);

  // Creates the file, or empties an existing one.
  bool Create() const;
  // A regular file (after symbolic links) exists at the path.
  bool Exists() const;
  // Deletes the file; a missing file is a failure. `force` asks to delete a
  // read-only file too, which POSIX does anyway.
  bool Remove(bool force) const;
  // Size in bytes; -1 when it cannot be read.
  std::int64_t GetSize() const;

  // `to` becomes a copy of `from`, replacing an existing file whole
  // (replacement.h): a reader sees the earlier file or the copy.
  static bool Copy(const File& from, const File& to);
  // `to` becomes a second name of `from`; fails when `to` exists.
  static bool CreateHardLinkA(const File& from, const File& to);
  // `to` becomes a second name of `from`, replacing an existing file whole.
  static bool ReplaceByHardLink(const File& from, const File& to);
  // True when the first `limit` bytes of both files are equal (-1: whole
  // files, so the sizes must match too). Unreadable files are not equal.
  static bool IsEqualContent(const File& a, const File& b, std::int64_t limit);
  // A file name "<name>.<extension>" of at most `max_length` bytes: the name
  // is cut (never inside a UTF-8 character) and both parts are made safe as
  // one path component, so text from objects or requests cannot leave the
  // directory.
  static std::string MakeTail(std::string_view name, std::string_view extension,
                              std::size_t max_length = 255);
};

}  // namespace WytGuiBase
