// The files ovthost serves itself, read-only: the prepared client files of
// the server folder, which pages name as "../tmp/<path>" (served as
// "/tmp/<path>", and as "/ovtasp/content/tmp/<path>", the public pages' temp
// root), and the icons of the graphics folder (served as
// "/graphics/<path>"). Only GET and HEAD of regular files whose extension
// says script, style sheet, image or font are answered; anything else below
// those paths is 404 (405 for another method): no listing, no other kind of
// file, nothing whose real path leaves the folder (no "..", no link out).
// Other paths are not the files' and go on to the kernel.
#pragma once

#include "host/hostrequest.h"

#include <optional>
#include <string>
#include <string_view>

// Where each served prefix reads from; an empty folder serves nothing
// there.
struct StaticFolders {
  std::string tmp;       // the server folder
  std::string graphics;  // the icons
};

class StaticFiles {
 public:
  explicit StaticFiles(const StaticFolders& folders);

  // The answer to `method` on `path` (decoded, without query), or nothing
  // when the path is not below a served prefix.
  std::optional<HostResponse> Answer(std::string_view method, std::string_view path) const;

  // The content type for a file name's extension; empty when it is not
  // served.
  static std::string_view ContentType(std::string_view file_name);

 private:
  // The file below `root` that a served path names; empty when it names
  // none.
  static std::string Resolve(const std::string& root, std::string_view relative);

  // Their real paths.
  std::string tmp_root_;
  std::string graphics_root_;
};
