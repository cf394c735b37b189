/*
 * Maps a request path to a folder by its prefix and answers with the file found there. Answer
 * picks the root, Resolve turns the rest of the path into a real path below that root, and
 * ReadRegularFile loads it whole into memory. The roots are resolved once at construction and only
 * read afterwards. The table of extensions serves twice, as the list of what may be served and as
 * the source of the Content-Type.
 */
#include "host/staticfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// The closing slash is part of the prefix, so "/tmpfile.js" does not match.
constexpr std::string_view kTmpPrefix = "/tmp/";
// The same folder as the public pages name it (their temp root).
constexpr std::string_view kPublicTmpPrefix = "/ovtasp/content/tmp/";
constexpr std::string_view kGraphicsPrefix = "/graphics/";
// Client files are small; a larger one is no client file.
constexpr off_t kLargestFile = off_t{64} << 20;

struct TypeOfExtension {
  std::string_view extension;
  std::string_view type;
};

// Compared byte by byte, so "PNG" is not "png" and is not served. An extension missing here makes
// its files answer 404.
constexpr std::array kTypes = {
    TypeOfExtension{"js", "text/javascript; charset=utf-8"},
    TypeOfExtension{"css", "text/css; charset=utf-8"},
    TypeOfExtension{"png", "image/png"},
    TypeOfExtension{"gif", "image/gif"},
    TypeOfExtension{"jpg", "image/jpeg"},
    TypeOfExtension{"jpeg", "image/jpeg"},
    TypeOfExtension{"svg", "image/svg+xml"},
    TypeOfExtension{"ico", "image/x-icon"},
    TypeOfExtension{"webp", "image/webp"},
    TypeOfExtension{"woff", "font/woff"},
    TypeOfExtension{"woff2", "font/woff2"},
    TypeOfExtension{"ttf", "font/ttf"},
    TypeOfExtension{"otf", "font/otf"},
    TypeOfExtension{"eot", "application/vnd.ms-fontobject"},
};

HostResponse Plain(int status, std::string_view text) {
  return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::string(text) + "\n"};
}

// Follows links and yields an absolute path; empty when the path does not exist or cannot be
// resolved.
std::string RealPath(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) != nullptr ? std::string(real) : std::string();
}

// Every segment names a file or folder: none is empty, "." or "..".
bool IsPlainRelativePath(std::string_view path) {
  // `<=` lets the loop see the empty segment after a final slash: for "a/" the second round starts
  // at 2, the size, and refuses it. An empty path is refused the same way.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    // A zero byte would end the path early once it is passed on as a C string, so another file
    // than the one checked would be named.
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find('\0') != std::string_view::npos) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// The whole regular file at `path`, not following a link that replaced it
// since it was resolved.
std::optional<std::string> ReadRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat status {};
  // Asked of the open descriptor, not of the path, so the type and size are those of the very file
  // that is read.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLargestFile) {
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    // A read may give less than asked. If the file has shrunk since fstat, the loop ends early and
    // the string is cut to what arrived.
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    content = std::move(bytes);
  }
  ::close(fd);
  return content;
}

}  // namespace

// A folder that is not set or does not exist leaves its root empty, which Answer takes as not
// serving that prefix. Resolve compares against these, so they must be real paths themselves.
StaticFiles::StaticFiles(const StaticFolders& folders)
    : tmp_root_(folders.tmp.empty() ? std::string() : RealPath(folders.tmp)),
      graphics_root_(folders.graphics.empty() ? std::string() : RealPath(folders.graphics)) {}

std::string_view StaticFiles::ContentType(std::string_view file_name) {
  // The last dot counts: "app.min.js" is "js". A name without a dot, or ending in one, has no
  // type.
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view extension = file_name.substr(dot + 1);
  for (const TypeOfExtension& known : kTypes) {
    if (known.extension == extension) return known.type;
  }
  return {};
}

std::string StaticFiles::Resolve(const std::string& root, std::string_view relative) {
  if (!IsPlainRelativePath(relative)) return {};
  // With the root "/srv/tmp", "/srv/tmp2/a.js" shares the leading text and fails only on the slash
  // check. The length is tested first, which also covers the empty result for a missing file.
  const std::string real = RealPath(root + "/" + std::string(relative));
  // The real path, not the asked one, must be below the root and name a
  // served kind of file: a link may lead anywhere.
  if (real.size() <= root.size() + 1 || real.compare(0, root.size(), root) != 0 ||
      real[root.size()] != '/' || ContentType(real.substr(real.rfind('/') + 1)).empty()) {
    return {};
  }
  return real;
}

std::optional<HostResponse> StaticFiles::Answer(std::string_view method,
                                                std::string_view path) const {
  const std::string* root = nullptr;
  std::string_view relative;
  if (path.starts_with(kTmpPrefix)) {
    root = &tmp_root_;
    relative = path.substr(kTmpPrefix.size());
  } else if (path.starts_with(kPublicTmpPrefix)) {
    root = &tmp_root_;
    relative = path.substr(kPublicTmpPrefix.size());
  } else if (path.starts_with(kGraphicsPrefix)) {
    root = &graphics_root_;
    relative = path.substr(kGraphicsPrefix.size());
  }
  // Nothing, unlike a 404, lets the request go on to the handler.
  if (root == nullptr || root->empty()) return std::nullopt;
  // Checked before the disk is touched, so another method gets 405 whether or not the file exists.
  if (method != "GET" && method != "HEAD") {
    HostResponse refusal = Plain(405, "method not allowed");
    refusal.headers.push_back({"Allow", "GET, HEAD"});
    return refusal;
  }
  const std::string file = Resolve(*root, relative);
  std::optional<std::string> content;
  if (!file.empty()) content = ReadRegularFile(file);
  if (!content) return Plain(404, "not found");
  // HEAD gets the same answer as GET here, content included.
  HostResponse answer{200, {}, std::move(*content)};
  // The type follows the resolved file, not the asked name: a link "a.js" to "b.css" is sent as a
  // style sheet.
  answer.headers.push_back({"Content-Type", std::string(ContentType(file))});
  answer.headers.push_back({"X-Content-Type-Options", "nosniff"});
  // A browser may keep a copy but must ask again before using it.
  answer.headers.push_back({"Cache-Control", "no-cache"});
  // An image opened by itself must run no script of its own.
  answer.headers.push_back({"Content-Security-Policy", "default-src 'none'; sandbox"});
  return answer;
}
