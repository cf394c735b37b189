/*
 * Formats trace lines and appends them to a descriptor that is chosen from the environment on
 * first use. Every trace call checks the state first, and while that is unknown Resolve settles it
 * under a mutex. WriteLine then builds the complete line in memory and hands it over in a single
 * WriteAll call.
 */
#include "wytgui/trace.h"

#include "win/thread.h"
#include "wytgui/clock.h"
#include "wytgui/env.h"
#include "wytgui/fileio.h"
#include "wytgui/vformat.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>
#include <string_view>

namespace WytGuiTrace {
namespace {

enum State { kUnknown, kOff, kOn };

std::atomic<int> g_state{kUnknown};
std::atomic<int> g_fd{-1};
std::mutex g_setup_mutex;
thread_local int t_indent = 0;

bool Resolve() {
  std::lock_guard lock(g_setup_mutex);
  // Tested again under the mutex: several threads can find the state unknown at once, and only the
  // first may open the file.
  if (g_state.load() == kUnknown) {
    std::string target = WytGuiBase::GetEnv("OVT_TRACE");
    int fd = -1;
    if (target == "stderr") {
      fd = STDERR_FILENO;
    } else if (!target.empty()) {
      fd = WytGuiBase::OpenForAppend(target);
    }
    // The descriptor is stored before the state, so a thread that sees kOn also sees the
    // descriptor that goes with it.
    g_fd.store(fd);
    g_state.store(fd < 0 ? kOff : kOn);
  }
  return g_state.load() == kOn;
}

bool Enabled() {
  int state = g_state.load(std::memory_order_acquire);
  return state == kUnknown ? Resolve() : state == kOn;
}

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // With a signed char, bytes from 0x80 up would be negative and pass the test for below 0x20;
    // the unsigned copy leaves UTF-8 text unescaped.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += c;
    }
  }
  return out;
}

__attribute__((format(printf, 4, 0))) void WriteLine(int level, const char* source,
                                                     std::string_view place, const char* format,
                                                     std::va_list arguments) {
  std::string text = WytGuiBase::VFormat(format, arguments);
  // The empty argument is padded to twice the indent: a t_indent of 1 puts two more spaces before
  // the text.
  std::string line =
      fmt::format("{} {} {}{} L{} {:{}}{}\n", WytGuiBase::GetUtcTimestamp(), GetCurrentThreadId(),
                  source ? source : "", place, level, "", 2 * t_indent, EscapeControls(text));
  WriteAll(g_fd.load(), line.data(), line.size());
}

}  // namespace

void TraceStr(unsigned, int level, const char* source, int line, const char* format, ...) {
  if (!Enabled()) return;
  std::va_list arguments;
  va_start(arguments, format);
  WriteLine(level, source, fmt::format(":{}", line), format, arguments);
  va_end(arguments);
}

void TraceMsg(unsigned, int level, const char* source, const char* format, ...) {
  if (!Enabled()) return;
  std::va_list arguments;
  va_start(arguments, format);
  WriteLine(level, source, {}, format, arguments);
  va_end(arguments);
}

bool IsTraceEnabled() { return Enabled(); }

void TraceIncrementIndent() { ++t_indent; }

void TraceDecrementIndent() {
  if (t_indent > 0) --t_indent;
}

void ResetTraceForTesting() {
  std::lock_guard lock(g_setup_mutex);
  int fd = g_fd.exchange(-1);
  // Standard error is only borrowed and must stay open; the comparison also leaves out the -1 of a
  // closed output.
  if (fd > STDERR_FILENO) WytGuiBase::CloseFile(fd);
  g_state.store(kUnknown);
}

}  // namespace WytGuiTrace
