/*
 * Gathers a request body in a string and moves it to a nameless file once it outgrows the
 * threshold. Append charges the budget first, then picks the place, then stores the bytes. Finish
 * hands the string or a read-only mapping of the file, together with the budget share, to a
 * RequestBody that owns them from then on.
 */
#include "host/requestbody.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// O_TMPFILE makes a file without a name; where the file system cannot, a
// named one is made exclusively and unlinked at once.
int OpenUnnamedFile(const std::string& directory) {
  int fd = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // Only the errors that mean O_TMPFILE is not supported lead to the named file; others, such as a
  // missing folder, are returned as they are.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string path = directory + "/ovthost-body-XXXXXX";
  fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) unlink(path.c_str());
  return fd;
}

}  // namespace

std::shared_ptr<const RequestBody> RequestBody::FromText(std::string text) {
  return FromText(std::make_shared<const std::string>(std::move(text)));
}

std::shared_ptr<const RequestBody> RequestBody::FromText(std::shared_ptr<const std::string> text) {
  std::shared_ptr<RequestBody> body(new RequestBody);
  body->text_ = std::move(text);
  return body;
}

RequestBody::~RequestBody() {
  if (mapped_) munmap(mapped_, mapped_size_);
}

std::string_view RequestBody::View() const {
  if (mapped_) return {static_cast<const char*>(mapped_), mapped_size_};
  return text_ ? std::string_view(*text_) : std::string_view();
}

BodyCollector::BodyCollector(std::size_t file_threshold, std::string directory,
                             BodyBudget::Share share, std::uint64_t expected)
    : file_threshold_(file_threshold), directory_(std::move(directory)), share_(std::move(share)) {
  if (expected <= file_threshold_) text_.reserve(expected);
}

BodyCollector::~BodyCollector() {
  if (fd_ >= 0) close(fd_);
}

BodyCollector::Result BodyCollector::Append(std::string_view piece) {
  const std::uint64_t needed = size_ + piece.size();
  // The share grows only by what it lacks: a body declared as 10000 bytes never grows it, while
  // one that started at 0 grows with each piece.
  if (needed > share_.size() && !share_.Grow(needed - share_.size())) return Result::kOverBudget;
  // With a threshold of 4096 and pieces of 999, the fifth needs 4995, so the 3996 bytes held move
  // to the file before it.
  if (fd_ < 0 && needed > file_threshold_ && !MoveToFile()) return Result::kFailed;
  if (fd_ >= 0) {
    if (!WriteToFile(piece)) return Result::kFailed;
  } else {
    text_.append(piece);
  }
  size_ = needed;
  return Result::kKept;
}

bool BodyCollector::MoveToFile() {
  fd_ = OpenUnnamedFile(directory_);
  if (fd_ < 0 || !WriteToFile(text_)) return false;
  // Swapping with an empty string frees the buffer, which clear() could keep allocated.
  std::string().swap(text_);
  return true;
}

bool BodyCollector::WriteToFile(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    // A write may be interrupted or take only part of the bytes, so the loop goes on with the
    // rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::shared_ptr<const RequestBody> BodyCollector::Finish() {
  std::shared_ptr<RequestBody> body(new RequestBody);
  body->share_ = std::move(share_);
  if (fd_ < 0) {
    body->text_ = std::make_shared<const std::string>(std::move(text_));
    return body;
  }
  void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
  // The mapping stays valid without the descriptor.
  close(fd_);
  fd_ = -1;
  if (mapped == MAP_FAILED) return nullptr;
  body->mapped_ = mapped;
  body->mapped_size_ = size_;
  return body;
}
