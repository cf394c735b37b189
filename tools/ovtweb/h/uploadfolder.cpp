/*
 * Names the root for upload folders, makes the stored name of a client's file, and decides whether
 * a path names a stored upload. IsStoredUpload checks the text first, then the file system, and at
 * last compares the resolved location with GetUploadRoot.
 */
#include "h/uploadfolder.h"

#include "juxlib/juxruntime.h"
#include "wytgui/file.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The unique part AppendUnique gives a folder name.
constexpr std::size_t kUniqueLength = 6;

// With the prefix "zirk" a name has 4 + 1 + 6 = 11 characters. The last six may be anything.
bool IsUploadFolderName(const std::string& name) {
  const std::size_t prefix = kUploadFolderPrefix.size();
  return name.size() == prefix + 1 + kUniqueLength &&
         name.compare(0, prefix, kUploadFolderPrefix) == 0 && name[prefix] == '-';
}

}  // namespace

WytGuiBase::Directory GetUploadRoot() {
  const JuxLib::CJuxString runtime = JuxLib::CJuxRuntime::GetDirectory(1);
  if (runtime.GetChars()[0] != '\0') return WytGuiBase::Directory(runtime.GetChars());
  return WytGuiBase::Directory(WytGuiBase::DirectoryType::kBase);
}

std::string MakeUploadFileName(std::string_view client_name) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name stays.
  std::string_view base = client_name.substr(client_name.find_last_of('\\') + 1);
  base = base.substr(base.find_last_of('/') + 1);
  const std::size_t dot = base.find_last_of('.');
  // A leading dot starts no extension: ".profile" stays whole, while "a.tar.gz" splits into
  // "a.tar" and "gz".
  if (dot == std::string_view::npos || dot == 0) return WytGuiBase::File::MakeTail(base, {});
  return WytGuiBase::File::MakeTail(base.substr(0, dot), base.substr(dot + 1));
}

bool IsStoredUpload(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  const fs::path given(path);
  // No "." or ".." step and no doubled "/": the text is a path as the store
  // writes it.
  if (given.lexically_normal() != given || path.find("//") != std::string_view::npos) return false;
  for (const fs::path& step : given) {
    if (step == "..") return false;
  }
  std::error_code error;
  // symlink_status does not follow a link in the last step, so a link to a regular file is refused
  // here.
  if (!fs::is_regular_file(fs::symlink_status(given, error))) return false;
  const fs::path real = fs::canonical(given, error);
  if (error) return false;
  const fs::path folder = real.parent_path();
  if (!IsUploadFolderName(folder.filename().string())) return false;
  const std::string root = GetUploadRoot().GetPath();
  if (root.empty()) return false;
  // The root is resolved like the file, so a root reached through a link still compares equal.
  const fs::path real_root = fs::canonical(fs::path(root), error);
  return !error && folder.parent_path() == real_root;
}
