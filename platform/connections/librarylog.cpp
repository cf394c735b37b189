/*
 * Passes messages on to one stream until the window's burst is used up, then only counts them, all
 * under one lock.
 */
#include "connections/librarylog.h"

void LibraryLog::Write(void* self, const char* format, va_list args) noexcept {
  static_cast<LibraryLog*>(self)->Print(format, args);
}

void LibraryLog::Print(const char* format, va_list args) {
  const std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // Only a message opens a window, so after a flood the count waits for the next one.
  if (now - window_start_ >= kWindow) {
    if (dropped_ != 0) {
      std::fprintf(out_, "%s: %d messages of the HTTP library dropped\n", program_.c_str(),
                   dropped_);
    }
    window_start_ = now;
    written_ = 0;
    dropped_ = 0;
  }
  if (written_ == kBurst) {
    ++dropped_;
    return;
  }
  ++written_;
  std::vfprintf(out_, format, args);
}
