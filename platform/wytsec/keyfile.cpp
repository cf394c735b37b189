/*
 * Loads a secret key through one open descriptor, checking the file's type, permissions and size
 * before handing the content over. The two lambdas in ReadKeyFile turn each refusal into a result
 * code and a message that names the path.
 */
#include "wytsec/keyfile.h"

#include "com/filedescriptor.h"
#include "com/syserror.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace WytOssSec {
namespace {

constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
constexpr HRESULT kInvalid = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

// Reads until the end of the file or `limit` bytes.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
  // Sized to the limit first, then cut to what was read, so a short file leaves no padding zeros.
  bytes.resize(limit);
  const long got = ReadFull(fd, bytes.data(), limit);
  if (got < 0) return false;
  bytes.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace

HRESULT ReadKeyFile(const std::string& path, std::string& key, std::string& error) {
  if (path.empty()) {
    error = "no key file is named";
    return kNotFound;
  }
  auto failure = [&](HRESULT hr, std::string_view why) {
    error = fmt::format("the key file {} {}", path, why);
    return hr;
  };
  auto system_failure = [&](std::string_view what) {
    // Saved first, because the formatting below may change errno.
    const int code = errno;
    return failure(HResultFromErrno(code),
                   fmt::format("{}: {}", what, std::generic_category().message(code)));
  };
  // Non-blocking, so that a FIFO in its place cannot stall the caller.
  const ScopedFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.IsValid()) return system_failure("cannot be opened");
  struct stat status {};
  // Examines the open descriptor and not the path, so the checks apply to the very file that is
  // read, even if the path is replaced meanwhile.
  if (::fstat(file.Get(), &status) != 0) return system_failure("cannot be examined");
  if (!S_ISREG(status.st_mode)) return failure(kInvalid, "is not a regular file");
  // The mask is octal 027: mode 0640 passes, while 0644 leaves 4 and 0620 leaves 020.
  if ((status.st_mode & (S_IWGRP | S_IRWXO)) != 0) {
    return failure(E_ACCESSDENIED, "may be read or changed by others (chmod 600 or 640)");
  }
  std::string bytes;
  // Asks for one byte over the maximum: 4097 bytes read means too long, without loading the rest.
  if (!ReadUpTo(file.Get(), kMaxKeyFileSize + 1, bytes)) return system_failure("cannot be read");
  if (bytes.size() < kMinKeyFileSize) {
    return failure(kInvalid, fmt::format("holds {} bytes; a key needs at least {}", bytes.size(),
                                         kMinKeyFileSize));
  }
  if (bytes.size() > kMaxKeyFileSize) {
    return failure(kInvalid, fmt::format("holds more than {} bytes", kMaxKeyFileSize));
  }
  key = std::move(bytes);
  return S_OK;
}

}  // namespace WytOssSec
