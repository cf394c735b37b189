#include "telemetry/journal.h"

#include "telemetry/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ApmRecorder {
namespace {

int Open() {
  const std::string& path = Settings::Get().file;
  if (path.empty()) return -1;
  return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

}  // namespace

const Journal& Journal::Get() {
  static const Journal kJournal(Open());
  return kJournal;
}

void Journal::Append(std::string line) const {
  if (fd_ < 0) return;
  line += '\n';
  // A short write (a full disk) loses the rest of the line; splitting it into
  // a second write could interleave it with another thread's line.
  while (write(fd_, line.data(), line.size()) < 0 && errno == EINTR) {
  }
}

}  // namespace ApmRecorder
