// LibraryLog: the HTTP library's messages, at most kBurst of them in each
// kWindow: a flood of refused connections must not flood the log. What is
// dropped is counted, and the count written when the next window opens.
// Both servers give it to the library first among their options, so that
// no message goes to the library's own logger.
#pragma once

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

class LibraryLog {
 public:
  static constexpr int kBurst = 20;
  static constexpr std::chrono::seconds kWindow{10};

  // `program` heads the line of the dropped count ("ovthost").
  explicit LibraryLog(std::string program, std::FILE* out = stderr)
      : program_(std::move(program)), out_(out) {}

  // The logger the library calls (MHD_OPTION_EXTERNAL_LOGGER), with this
  // log as its closure.
  static void Write(void* self, const char* format, va_list args) noexcept;

 private:
  void Print(const char* format, va_list args);

  const std::string program_;
  std::FILE* const out_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point window_start_;  // under mutex_
  int written_ = 0;                                     // under mutex_
  int dropped_ = 0;                                     // under mutex_
};
