/*
 * Keeps the bytes of a content in a file and its size, hash and date in a counted record.
 * FromBytes takes a new file from NewContentFile, writes it and lets Finish fill the record;
 * FromFile reads the source first and then either goes through FromBytes or binds the file where
 * it is. The number of new files is bounded by content_room, which ContentStoreRoom sets for the
 * whole process. Failures come back as null or false, and FromBytes removes a file it could not
 * finish.
 */
#include "juxlib/contentimp.h"

#include "wytgui/directory.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <new>

namespace JuxLib {
namespace {

// The kernel's private directory of content files inside the base
// directory; made again when the base directory changed or it is gone.
std::string ContentDirectory() {
  static std::mutex mutex;
  static std::string base_path;
  static std::string path;
  WytGuiBase::Directory directory(WytGuiBase::DirectoryType::kBase);
  const std::string base(directory.GetPath());
  if (base.empty()) return {};
  const std::lock_guard<std::mutex> lock(mutex);
  // The cached path serves only while the base directory is the same and the path still exists, so
  // a directory deleted from outside is replaced at the next call.
  if (base == base_path && access(path.c_str(), F_OK) == 0) return path;
  if (!directory.AppendUnique("juxcontent", true)) return {};
  base_path = base;
  path = std::string(directory.GetPath());
  return path;
}

std::string HashOf(std::string_view bytes) {
  return WytOssSec::CreateDigest(bytes, WytOssSec::kDigestSha256, WytOssSec::kSecEncodingBase64Url);
}

// The files the directory still takes; negative: no bound.
std::atomic<std::int64_t> content_room{-1};

// Takes one file of the room; false, with errno ENOSPC, when it is full.
bool TakeRoom() {
  std::int64_t room = content_room.load();
  while (room != 0) {
    // A failed exchange loads the current count into `room`, and the loop tests it again. With one
    // place left and two threads, one changes 1 to 0 and the other reads 0 and leaves with ENOSPC.
    if (room < 0 || content_room.compare_exchange_weak(room, room - 1)) return true;
  }
  errno = ENOSPC;
  return false;
}

// A new file of the kernel's directory, created empty, owner only, under a
// name nobody else holds.
std::string NewContentFile() {
  if (!TakeRoom()) return {};
  const std::string directory = ContentDirectory();
  if (directory.empty()) return {};
  std::string path = directory + "/c-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return {};
  // The empty file stays behind and holds the name; WriteFile opens it again by path.
  close(fd);
  return path;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ReadFile(const std::string& path, std::string& bytes) {
  // Opened at the end, so that tellg gives the size to read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  bytes.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<std::size_t>(in.gcount()) == bytes.size();
}

JuxContentImp* Finish(JuxContentImp* imp, std::string_view bytes) {
  imp->size = static_cast<std::int64_t>(bytes.size());
  imp->hash = HashOf(bytes);
  WytGuiBase::GetCurrentDateTime(imp->date);
  return imp;
}

}  // namespace

// A negative count would mean no bound, so it becomes 0, a full directory.
ContentStoreRoom::ContentStoreRoom(std::int64_t files) { content_room = files < 0 ? 0 : files; }

ContentStoreRoom::~ContentStoreRoom() { content_room = -1; }

JuxContentImp::~JuxContentImp() {
  if (owned && !path.empty()) std::remove(path.c_str());
}

JuxContentImp* JuxContentImp::FromBytes(std::string_view bytes, ObjectId owner) {
  const std::string path = NewContentFile();
  if (path.empty() || !WriteFile(path, bytes)) {
    if (!path.empty()) std::remove(path.c_str());
    return nullptr;
  }
  JuxContentImp* imp = new (std::nothrow) JuxContentImp(path, true, owner);
  if (imp == nullptr) {
    // Without a record no destructor would ever remove the file.
    std::remove(path.c_str());
    return nullptr;
  }
  return Finish(imp, bytes);
}

JuxContentImp* JuxContentImp::FromFile(std::string_view source, bool take_over, ObjectId owner) {
  std::string bytes;
  if (!ReadFile(std::string(source), bytes)) return nullptr;
  if (take_over) {
    JuxContentImp* imp = FromBytes(bytes, owner);
    // The source goes only once its copy has a record, so a failure leaves the original in place.
    if (imp != nullptr) std::remove(std::string(source).c_str());
    return imp;
  }
  JuxContentImp* imp = new (std::nothrow) JuxContentImp(std::string(source), false, owner);
  return imp != nullptr ? Finish(imp, bytes) : nullptr;
}

bool JuxContentImp::ReadBytes(std::string& bytes) const { return ReadFile(path, bytes); }

namespace {
using ContentRecord = KernelValueRecord<CJuxContent, JuxTag::kContent, JuxContentImp>;
}  // namespace

CJuxContent AdoptContent(JuxContentImp* imp) { return ContentRecord::Adopt(imp); }

JuxContentImp* GetContentImp(const CJuxValue& value) { return ContentRecord::Get(value); }

bool ContentsEqual(const JuxContentImp& a, const JuxContentImp& b) {
  if (&a == &b || a.path == b.path) return true;
  // Size and hash settle most differences without reading either file. If a file cannot be read,
  // the contents count as different.
  if (a.size != b.size || a.hash != b.hash) return false;
  std::string left, right;
  return a.ReadBytes(left) && b.ReadBytes(right) && left == right;
}

}  // namespace JuxLib
