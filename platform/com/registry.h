// The class registry: which library serves which COM class, under which
// ProgIDs. One JSON file shared by every process of an installation, laid
// out like the classes root of the home platform:
//   "Prog.ID.1"    -> CLSID
//   "Prog.ID"      -> CLSID, CurVer = "Prog.ID.1"
//   "CLSID\{...}"  -> ProgID, VersionIndependentProgID, InprocServer32, ThreadingModel
// Each entry also carries the class description. Writers serialise through a
// lock file and replace the file atomically, so readers never see half a file.
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct ClassRegistration {
  CLSID clsid;
  std::string prog_id;            // version independent: "Prog.ID"
  std::string versioned_prog_id;  // "Prog.ID.1"
  std::string module_path;        // absolute path of the serving library
  std::string threading_model = "both";
  std::string description;
};

class ComRegistry {
 public:
  explicit ComRegistry(std::string path);
  ~ComRegistry();
  ComRegistry(const ComRegistry&) = delete;
  ComRegistry& operator=(const ComRegistry&) = delete;

  // The registry of this process: the file named by OVT_REGISTRY, else the
  // build's default file. The variable is read once per process.
  static ComRegistry& Process();

  const std::string& path() const { return path_; }

  // Writes the three entries of a class, replacing what they held.
  // E_INVALIDARG for a ProgID that is empty or holds a backslash, or a
  // module path that is not absolute.
  HRESULT Register(const ClassRegistration& registration);

  // Deletes the three entries of a class; a missing entry counts as deleted.
  HRESULT Unregister(REFCLSID clsid, std::string_view prog_id, std::string_view versioned_prog_id);

  // The class a ProgID (either form) names.
  std::optional<CLSID> FindClass(std::string_view prog_id);

  // The library registered to serve a class in process.
  std::optional<std::string> FindInprocServer(REFCLSID clsid);

 private:
  struct Snapshot;

  // The file's content, read again only when the file was replaced.
  std::shared_ptr<const Snapshot> Current();

  std::string path_;
  std::mutex mutex_;  // guards snapshot_
  std::shared_ptr<const Snapshot> snapshot_;
};
