// Dumps of page data for diagnosis. With the environment variable DUMPJSON
// set to "yes" (in any case), every serialised tree is also written to three
// files: "zirkdump.js" (JSON, long keys), "zirkdump.js0" (JSON, short keys)
// and "zirkdump.xml". Each document replaces the previous one. Dumps hold
// page data, so they go into a directory of this process that only its
// user can enter ("zirkdump-XXXXXX" in the base directory, see
// wytgui/directory.h), and the files are owner only.
#pragma once

#include <string>
#include <string_view>

class ElementNode;

namespace WytGuiBase {
class Directory;
}

class PageDataDump {
 public:
  // Dumps into `directory`, which must be private to this user.
  explicit PageDataDump(const WytGuiBase::Directory& directory);

  // Writes the three dumps of the tree under `root`. A file that can't be
  // written is skipped.
  void Write(const ElementNode& root) const;
  // The path of the JSON dump with long keys; the others share its stem.
  const std::string& GetPath() const { return path_; }

 private:
  std::string path_;
};

// Whether the DUMPJSON value `value` turns dumping on.
bool IsDumpJsonEnabled(std::string_view value);

// The process's dump, set up on first use (reading DUMPJSON once, at the
// lock site "bool s_active" with the unknown threshold class); null when
// dumping is off or its directory can't be made.
const PageDataDump* GetPageDataDump();
