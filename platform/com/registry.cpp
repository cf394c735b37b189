#include "com/registry.h"

#include "com/filedescriptor.h"
#include "com/syserror.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

using Json = nlohmann::json;

namespace {

std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + FormatGuid(clsid); }

bool IsValidProgId(std::string_view prog_id) {
  // A backslash would reach into the class entries.
  return !prog_id.empty() && prog_id.find('\\') == std::string_view::npos;
}

HRESULT LastError() { return HResultFromErrno(errno); }

// Deletes a temporary file unless it was moved into place.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

HRESULT ReadAll(int fd, std::string* text) {
  char buffer[8192];
  for (;;) {
    long n = ReadFull(fd, buffer, sizeof buffer);
    if (n < 0) return LastError();
    text->append(buffer, static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < sizeof buffer) return S_OK;
  }
}

// Replaces the file at `path` with `text` in one step: readers see either
// the old or the new file.
HRESULT ReplaceFile(const std::string& path, std::string_view text) {
  std::string temp = path + ".XXXXXX";
  ScopedFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.IsValid()) return LastError();
  TempFileGuard guard(temp);
  if (::fchmod(fd.Get(), 0644) != 0) return LastError();
  if (!WriteAll(fd.Get(), text.data(), text.size())) return LastError();
  if (::fsync(fd.Get()) != 0) return LastError();
  if (HRESULT hr = fd.Close(); FAILED(hr)) return hr;
  if (::rename(temp.c_str(), path.c_str()) != 0) return LastError();
  guard.Keep();
  return S_OK;
}

// Parses a registry file; a file that is no JSON object is invalid.
std::optional<Json> ParseEntries(const std::string& text) {
  Json entries = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!entries.is_object()) return std::nullopt;
  return entries;
}

// Applies `change` to the file's entries under the writers' lock; `change`
// answers whether it changed anything worth writing.
HRESULT ModifyFile(const std::string& path, const std::function<bool(Json&)>& change) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) return HResultFromErrno(error.value());

  ScopedFd lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!lock.IsValid()) return LastError();
  while (::flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) return LastError();
  }

  Json entries = Json::object();
  ScopedFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.IsValid()) {
    std::string text;
    if (HRESULT hr = ReadAll(file.Get(), &text); FAILED(hr)) return hr;
    std::optional<Json> parsed = ParseEntries(text);
    // Never overwrite what other libraries registered in a file we cannot read.
    if (!parsed) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    entries = std::move(*parsed);
  } else if (errno != ENOENT) {
    return LastError();
  }

  if (!change(entries)) return S_OK;
  return ReplaceFile(path, entries.dump(2) + "\n");
}

// Runs a registry write, turning what it throws into its HRESULT.
HRESULT Guarded(const std::function<HRESULT()>& write) {
  try {
    return write();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const Json::exception&) {
    return E_INVALIDARG;  // text that is not UTF-8
  } catch (const std::exception&) {
    return E_FAIL;
  }
}

struct FileIdentity {
  dev_t device;
  ino_t inode;
  off_t size;
  struct timespec modified;

  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
  }
};

std::optional<std::string> StringValue(const Json& entries, const std::string& key,
                                       const char* name) {
  auto entry = entries.find(key);
  if (entry == entries.end() || !entry->is_object()) return std::nullopt;
  auto value = entry->find(name);
  if (value == entry->end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

struct ComRegistry::Snapshot {
  std::optional<FileIdentity> identity;  // none: no file
  Json entries = Json::object();
};

ComRegistry::ComRegistry(std::string path) : path_(std::move(path)) {}
ComRegistry::~ComRegistry() = default;

ComRegistry& ComRegistry::Process() {
  static ComRegistry registry([] {
    const char* path = std::getenv("OVT_REGISTRY");
    return std::string(path && *path ? path : OVT_DEFAULT_REGISTRY);
  }());
  return registry;
}

HRESULT ComRegistry::Register(const ClassRegistration& r) {
  if (!IsValidProgId(r.prog_id) || !IsValidProgId(r.versioned_prog_id) ||
      r.prog_id == r.versioned_prog_id || !std::filesystem::path(r.module_path).is_absolute()) {
    return E_INVALIDARG;
  }
  return Guarded([&] {
    std::string clsid = FormatGuid(r.clsid);
    return ModifyFile(path_, [&](Json& entries) {
      entries[r.versioned_prog_id] =
          Json::object({{"Description", r.description}, {"CLSID", clsid}});
      entries[r.prog_id] = Json::object(
          {{"Description", r.description}, {"CLSID", clsid}, {"CurVer", r.versioned_prog_id}});
      entries[ClassKey(r.clsid)] = Json::object({{"Description", r.description},
                                                 {"ProgID", r.versioned_prog_id},
                                                 {"VersionIndependentProgID", r.prog_id},
                                                 {"InprocServer32", r.module_path},
                                                 {"ThreadingModel", r.threading_model}});
      return true;
    });
  });
}

HRESULT ComRegistry::Unregister(REFCLSID clsid, std::string_view prog_id,
                                std::string_view versioned_prog_id) {
  if (!IsValidProgId(prog_id) || !IsValidProgId(versioned_prog_id)) return E_INVALIDARG;
  return Guarded([&] {
    return ModifyFile(path_, [&](Json& entries) {
      std::size_t erased = entries.erase(std::string(versioned_prog_id)) +
                           entries.erase(std::string(prog_id)) + entries.erase(ClassKey(clsid));
      return erased > 0;
    });
  });
}

std::optional<CLSID> ComRegistry::FindClass(std::string_view prog_id) {
  if (!IsValidProgId(prog_id)) return std::nullopt;
  std::optional<std::string> text = StringValue(Current()->entries, std::string(prog_id), "CLSID");
  if (!text) return std::nullopt;
  return ParseGuid(*text);
}

std::optional<std::string> ComRegistry::FindInprocServer(REFCLSID clsid) {
  return StringValue(Current()->entries, ClassKey(clsid), "InprocServer32");
}

std::shared_ptr<const ComRegistry::Snapshot> ComRegistry::Current() {
  auto snapshot = std::make_shared<Snapshot>();
  ScopedFd file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (file.IsValid() && ::fstat(file.Get(), &status) == 0) {
    snapshot->identity = FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  }

  std::lock_guard lock(mutex_);
  if (snapshot_ && snapshot_->identity == snapshot->identity) return snapshot_;
  std::string text;
  // An unreadable file registers nothing.
  if (snapshot->identity && SUCCEEDED(ReadAll(file.Get(), &text))) {
    if (std::optional<Json> entries = ParseEntries(text)) snapshot->entries = std::move(*entries);
  }
  snapshot_ = std::move(snapshot);
  return snapshot_;
}
