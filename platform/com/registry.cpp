#include "com/registry.h"

#include "com/filedescriptor.h"
#include "com/syserror.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <unordered_map>

using Json = nlohmann::json;

namespace {

std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + FormatGuid(clsid); }

bool IsValidProgId(std::string_view prog_id) {
  // A backslash would reach into the class entries.
  return !prog_id.empty() && prog_id.find('\\') == std::string_view::npos;
}

HRESULT LastError() { return HResultFromErrno(errno); }

// Registry writes this process made, through any registry object: a lookup
// after one of them looks at the file again.
std::atomic<std::uint64_t> g_writes{0};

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
  HRESULT hr = ReplaceFile(path, entries.dump(2) + "\n");
  // Even a failed replace may have moved the new file into place.
  g_writes.fetch_add(1, std::memory_order_release);
  return hr;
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

// A clock read without a system call; its few milliseconds of resolution
// are plenty for the recheck interval.
std::int64_t CoarseNow() {
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::optional<FileIdentity> IdentityOf(const struct stat& status) {
  return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

const std::string* StringMember(const Json& entry, const char* name) {
  auto value = entry.find(name);
  return value != entry.end() && value->is_string() ? value->get_ptr<const std::string*>()
                                                    : nullptr;
}

}  // namespace

// The lookups a file answers, indexed when it is read.
struct ComRegistry::Content {
  std::unordered_map<std::string, CLSID> classes;  // by either ProgID
  std::unordered_map<CLSID, std::string> servers;  // in-process library paths

  static std::shared_ptr<const Content> FromEntries(const Json& entries) {
    auto content = std::make_shared<Content>();
    constexpr std::string_view kClassPrefix = "CLSID\\";
    for (const auto& [key, entry] : entries.items()) {
      if (!entry.is_object()) continue;
      if (key.starts_with(kClassPrefix)) {
        std::string_view id = std::string_view(key).substr(kClassPrefix.size());
        std::optional<CLSID> clsid = ParseGuid(id);
        const std::string* server = StringMember(entry, "InprocServer32");
        // Only the entry's own spelling names the class, as the file writes it.
        if (clsid && server && FormatGuid(*clsid) == id) content->servers.emplace(*clsid, *server);
      } else if (IsValidProgId(key)) {
        const std::string* text = StringMember(entry, "CLSID");
        if (std::optional<CLSID> clsid = text ? ParseGuid(*text) : std::nullopt)
          content->classes.emplace(key, *clsid);
      }
    }
    return content;
  }
};

struct ComRegistry::Snapshot {
  std::optional<FileIdentity> identity;  // none: no file
  std::uint64_t writes = 0;              // g_writes when the file was looked at
  std::int64_t checked_at = 0;           // CoarseNow() then
  std::shared_ptr<const Content> content;

  static bool IsFresh(const Snapshot* snapshot, std::uint64_t writes, std::int64_t now) {
    constexpr std::int64_t kInterval =
        std::chrono::nanoseconds(ComRegistry::kRecheckInterval).count();
    return snapshot && snapshot->writes == writes && now - snapshot->checked_at < kInterval;
  }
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
  std::shared_ptr<const Snapshot> snapshot = Current();
  auto found = snapshot->content->classes.find(std::string(prog_id));
  if (found == snapshot->content->classes.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> ComRegistry::FindInprocServer(REFCLSID clsid) {
  std::shared_ptr<const Snapshot> snapshot = Current();
  auto found = snapshot->content->servers.find(clsid);
  if (found == snapshot->content->servers.end()) return std::nullopt;
  return found->second;
}

void ComRegistry::Reload() { snapshot_.store(nullptr, std::memory_order_release); }

std::shared_ptr<const ComRegistry::Snapshot> ComRegistry::Current() {
  std::shared_ptr<const Snapshot> snapshot = snapshot_.load(std::memory_order_acquire);
  if (Snapshot::IsFresh(snapshot.get(), g_writes.load(std::memory_order_acquire), CoarseNow()))
    return snapshot;
  return Refresh();
}

std::shared_ptr<const ComRegistry::Snapshot> ComRegistry::Refresh() {
  std::lock_guard lock(refresh_mutex_);
  auto next = std::make_shared<Snapshot>();
  next->writes = g_writes.load(std::memory_order_acquire);
  next->checked_at = CoarseNow();
  std::shared_ptr<const Snapshot> current = snapshot_.load(std::memory_order_acquire);
  // Another thread may have looked while this one waited.
  if (Snapshot::IsFresh(current.get(), next->writes, next->checked_at)) return current;

  struct stat status {};
  if (::stat(path_.c_str(), &status) == 0) next->identity = IdentityOf(status);
  if (current && current->identity == next->identity) {
    next->content = current->content;
  } else {
    Json entries = Json::object();
    // Identified by what was opened: the file may have been replaced since the look.
    ScopedFd file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    next->identity.reset();
    std::string text;
    // An unreadable file registers nothing.
    if (file.IsValid() && ::fstat(file.Get(), &status) == 0) {
      next->identity = IdentityOf(status);
      if (SUCCEEDED(ReadAll(file.Get(), &text))) {
        if (std::optional<Json> parsed = ParseEntries(text)) entries = std::move(*parsed);
      }
    }
    next->content = Content::FromEntries(entries);
  }
  snapshot_.store(next, std::memory_order_release);
  return next;
}
