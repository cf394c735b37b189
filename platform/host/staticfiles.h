// The files ovthost serves itself, read-only, from the server folder: the
// prepared client files that pages name as "../tmp/<path>" (served as
// "/tmp/<path>") and the icons below its "graphics/" (served as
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

class StaticFiles {
 public:
  // Serves below `root`; an empty root serves nothing.
  explicit StaticFiles(std::string root);

  // The answer to `method` on `path` (decoded, without query), or nothing
  // when the path is not below a served prefix.
  std::optional<HostResponse> Answer(std::string_view method, std::string_view path) const;

  // The content type for a file name's extension; empty when it is not
  // served.
  static std::string_view ContentType(std::string_view file_name);

 private:
  // The file below the root that a served path names; empty when it names
  // none.
  std::string Resolve(std::string_view relative) const;

  std::string root_;  // its real path
};

// Copies the files below `from` into `to` (replacing those of the same
// name, links left out), so that ovthost serves them. False with *error set
// when that fails.
bool InstallClientFiles(const std::string& from, const std::string& to, std::string* error);
