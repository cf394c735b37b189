// The class registry: which library serves which COM class, under which
// ProgIDs. One JSON file shared by every process of an installation, laid
// out like the classes root of the home platform:
//   "Prog.ID.1"    -> CLSID
//   "Prog.ID"      -> CLSID, CurVer = "Prog.ID.1"
//   "CLSID\{...}"  -> ProgID, VersionIndependentProgID, InprocServer32, ThreadingModel
// Each entry also carries the class description. Writers serialise through a
// lock file and replace the file atomically, so readers never see half a file.
//
// Lookups answer from the file's content read once and kept while the file
// stays the same. Looking at the file costs a system call, more than creating
// an object, so a lookup looks again only after a write of this process or
// once kRecheckInterval has passed: writes of other processes are seen within
// that time.
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

#include <atomic>
#include <chrono>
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
  static constexpr std::chrono::milliseconds kRecheckInterval{100};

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

  // Forgets the content read, so that the next lookup reads the file: for a
  // file this process changed other than through Register and Unregister.
  void Reload();

 private:
  struct Content;
  struct Snapshot;

  // The content to answer from; no lock unless the file is due a look.
  std::shared_ptr<const Snapshot> Current();
  // Looks at the file and reads it again if it changed.
  std::shared_ptr<const Snapshot> Refresh();

  std::string path_;
  std::mutex refresh_mutex_;  // one thread looks at the file at a time
  std::atomic<std::shared_ptr<const Snapshot>> snapshot_;
};
