// Extraction of ZIP archives (dispatcher and theme files) into a folder.
//
// Every member lands at its relative path below the target folder. Before
// anything is written the whole archive is checked: a member with an absolute
// path or a ".." step, a link whose target leaves the folder, or a member of
// a kind other than file, folder or link refuses the extraction with
// E_ACCESSDENIED and a message naming the member. While writing, no path is
// followed through a link, and each file is written under a name of its own
// beside its target and renamed over it when whole: an earlier file stays
// whole until then, and a failure leaves no unfinished file. Owners, permissions beyond the umask
// and times are not restored.
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

namespace WytOssZip {

class ZIPArchive {
 public:
  ZIPArchive() = default;
  ~ZIPArchive() = default;
  ZIPArchive(const ZIPArchive&) = delete;
  ZIPArchive& operator=(const ZIPArchive&) = delete;

  // Opens a local ZIP file; fails when it is missing or not a ZIP archive.
  HRESULT Open(std::string_view path);
  // Extracts every member below `dir`, which is created when missing.
  HRESULT Extract(std::string_view dir);
  HRESULT Close();

  // Why the last call failed; empty after a success.
  const std::string& GetLastErrorMessage() const { return error_; }

 private:
  HRESULT Fail(HRESULT hr, std::string message);

  std::string path_;
  std::string error_;
};

}  // namespace WytOssZip
