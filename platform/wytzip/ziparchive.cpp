#include "wytzip/ziparchive.h"

#include "wytgui/replacement.h"

#include <archive.h>
#include <archive_entry.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace WytOssZip {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

struct ReadFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReadFree>;
using Writer = std::unique_ptr<archive, WriteFree>;

std::string ErrorOf(archive* a) {
  const char* text = archive_error_string(a);
  return text ? text : "unknown archive error";
}

Reader OpenReader(const std::string& path, std::string& error) {
  Reader reader(archive_read_new());
  if (!reader) {
    error = "out of memory";
    return nullptr;
  }
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_filename(reader.get(), path.c_str(), kBlockSize) != ARCHIVE_OK) {
    error = fmt::format("cannot open \"{}\" as a ZIP archive: {}", path, ErrorOf(reader.get()));
    return nullptr;
  }
  return reader;
}

// True for a header the loop can go on with (a warning only reports a name
// that the locale cannot show).
bool NextHeader(archive* reader, archive_entry** entry, int& rc) {
  rc = archive_read_next_header(reader, entry);
  return rc == ARCHIVE_OK || rc == ARCHIVE_WARN;
}

std::string_view MemberName(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  if (name == nullptr) name = archive_entry_pathname_utf8(entry);
  return name ? name : "";
}

// The steps of a relative path without empty and "." steps.
std::vector<std::string_view> Steps(std::string_view path) {
  std::vector<std::string_view> steps;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    if (!step.empty() && step != ".") steps.push_back(step);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return steps;
}

std::string Join(const std::vector<std::string_view>& steps, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) path += '/';
    path += steps[i];
  }
  return path;
}

// A member name stays below the folder when it is relative and has no "..".
bool IsContained(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (std::string_view step : Steps(name)) {
    if (step == "..") return false;
  }
  return !Steps(name).empty();
}

// A link target is read from the folder that holds the link.
bool LinkStaysInside(const std::vector<std::string_view>& link_steps, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  std::ptrdiff_t depth = static_cast<std::ptrdiff_t>(link_steps.size()) - 1;
  for (std::string_view step : Steps(target)) {
    depth += step == ".." ? -1 : 1;
    if (depth < 0) return false;
  }
  return true;
}

// Why a member may not be extracted; empty when it may. `links` collects the
// symbolic links seen so far, so that no later member is written through one.
std::string Refusal(archive_entry* entry, std::set<std::string>& links) {
  std::string_view name = MemberName(entry);
  if (!IsContained(name)) return "its path is absolute or climbs out with \"..\"";
  std::vector<std::string_view> steps = Steps(name);
  for (std::size_t n = 1; n < steps.size(); ++n) {
    if (links.count(Join(steps, n))) return "it would be written through a link";
  }
  const char* hardlink = archive_entry_hardlink(entry);
  if (hardlink != nullptr && !IsContained(hardlink)) return "its link target leaves the folder";
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
      return {};
    case AE_IFLNK: {
      const char* target = archive_entry_symlink(entry);
      if (target == nullptr || !LinkStaysInside(steps, target)) {
        return "its link target leaves the folder";
      }
      links.insert(Join(steps, steps.size()));
      return {};
    }
    default:
      return "it is neither a file, a folder nor a link";
  }
}

// Makes the folders above a member below `root`, none of them a link, so
// that no file is written through one.
bool MakeParents(const std::filesystem::path& root, const std::vector<std::string_view>& steps) {
  std::filesystem::path folder = root;
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    folder /= std::string(steps[i]);
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(folder, ec);
    if (std::filesystem::is_symlink(status)) return false;
    if (std::filesystem::is_directory(status)) continue;
    if (!std::filesystem::create_directory(folder, ec)) return false;
  }
  return true;
}

// The current member's bytes into `target`, replacing a file there whole.
HRESULT WriteFile(archive* reader, const std::string& target, std::string& error) {
  WytGuiBase::FileReplacement file(target);
  if (!file.IsOpen()) {
    error = "cannot create it";
    return E_FAIL;
  }
  const void* block = nullptr;
  std::size_t size = 0;
  la_int64_t offset = 0;
  la_int64_t written = 0;
  int rc;
  static const std::vector<char> kZeros(kBlockSize);
  while ((rc = archive_read_data_block(reader, &block, &size, &offset)) == ARCHIVE_OK) {
    for (; written < offset;) {
      const auto gap = static_cast<std::size_t>(std::min<la_int64_t>(offset - written, kBlockSize));
      if (!file.Write(kZeros.data(), gap)) {
        error = "a write failed";
        return E_FAIL;
      }
      written += static_cast<la_int64_t>(gap);
    }
    if (!file.Write(static_cast<const char*>(block), size)) {
      error = "a write failed";
      return E_FAIL;
    }
    written += static_cast<la_int64_t>(size);
  }
  if (rc != ARCHIVE_EOF) {
    error = ErrorOf(reader);
    return E_FAIL;
  }
  if (!file.Commit()) {
    error = "it cannot replace the earlier file";
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

HRESULT ZIPArchive::Fail(HRESULT hr, std::string message) {
  error_ = std::move(message);
  return hr;
}

HRESULT ZIPArchive::Open(std::string_view path) {
  std::string file(path);
  std::string error;
  Reader reader = OpenReader(file, error);
  if (!reader) return Fail(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), std::move(error));
  path_ = std::move(file);
  error_.clear();
  return S_OK;
}

HRESULT ZIPArchive::Close() {
  path_.clear();
  error_.clear();
  return S_OK;
}

HRESULT ZIPArchive::Extract(std::string_view dir) {
  if (path_.empty()) return Fail(E_UNEXPECTED, "no archive is open");
  std::string error;
  // First pass: judge every member before the first byte is written.
  Reader reader = OpenReader(path_, error);
  if (!reader) return Fail(E_FAIL, std::move(error));
  std::set<std::string> links;
  archive_entry* entry = nullptr;
  int rc;
  while (NextHeader(reader.get(), &entry, rc)) {
    std::string why = Refusal(entry, links);
    if (!why.empty()) {
      return Fail(E_ACCESSDENIED, fmt::format("member \"{}\" refused: {}", MemberName(entry), why));
    }
  }
  if (rc != ARCHIVE_EOF) return Fail(E_FAIL, ErrorOf(reader.get()));

  // Links are resolved by the kernel, so the folder is named without any.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(dir), ec);
  std::filesystem::path root = std::filesystem::canonical(std::filesystem::path(dir), ec);
  if (ec) return Fail(E_FAIL, fmt::format("cannot create folder \"{}\": {}", dir, ec.message()));

  // Second pass: write. The member names are relative, checked above; the
  // writer itself refuses ".." and paths through links once more. Files are
  // written by this layer, each under a name of its own beside its target
  // and renamed into place when whole, so that a reader never meets half of
  // one and a failure leaves nothing unfinished.
  reader = OpenReader(path_, error);
  Writer writer(archive_write_disk_new());
  if (!reader || !writer) return Fail(E_FAIL, error.empty() ? "out of memory" : error);
  archive_write_disk_set_options(writer.get(),
                                 ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  while (NextHeader(reader.get(), &entry, rc)) {
    const std::string name(MemberName(entry));
    const std::string target = (root / name).string();
    if (archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr) {
      if (!MakeParents(root, Steps(name))) {
        return Fail(E_ACCESSDENIED, fmt::format("cannot make the folder of \"{}\"", target));
      }
      if (FAILED(WriteFile(reader.get(), target, error))) {
        return Fail(E_FAIL, fmt::format("cannot write \"{}\": {}", target, error));
      }
      continue;
    }
    archive_entry_copy_pathname(entry, target.c_str());
    if (const char* hardlink = archive_entry_hardlink(entry)) {
      archive_entry_copy_hardlink(entry, (root / hardlink).string().c_str());
    }
    if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN) {
      return Fail(E_ACCESSDENIED,
                  fmt::format("cannot write \"{}\": {}", target, ErrorOf(writer.get())));
    }
    if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN) {
      return Fail(E_FAIL, fmt::format("cannot finish \"{}\": {}", target, ErrorOf(writer.get())));
    }
  }
  if (rc != ARCHIVE_EOF) return Fail(E_FAIL, ErrorOf(reader.get()));
  if (archive_write_close(writer.get()) != ARCHIVE_OK) return Fail(E_FAIL, ErrorOf(writer.get()));
  error_.clear();
  return S_OK;
}

}  // namespace WytOssZip
