/*
 * Reports a fatal message before aborting, and keeps one error text per thread that takes
 * precedence over the system error while it is not empty.
 */
#include "wytgui/debugabort.h"

#include "win/system.h"
#include "wytgui/trace.h"
#include "wytgui/vformat.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace WytGuiBase {
namespace {

thread_local std::string t_error_message;

}  // namespace

void DebugAbort(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string message = VFormat(format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "DebugAbort: %s\n", message.c_str());
  // The finished message goes in as an argument, so percent signs in it are not read as a format
  // again.
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "wytgui", "DebugAbort: %s", message.c_str());
  std::abort();
}

void SetErrorMessage(std::string_view text) { t_error_message = text; }

std::string GetErrorMessage() {
  return t_error_message.empty() ? GetLastSystemErrorText() : t_error_message;
}

std::string GetErrorMessage(HRESULT result) { return HResultMessage(result); }

void SetSystemError(int errno_value) {
  // A text left here would hide the new system error from GetErrorMessage.
  t_error_message.clear();
  SetLastErrorFromErrno(errno_value);
}

}  // namespace WytGuiBase
