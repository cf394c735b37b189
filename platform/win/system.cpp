#include "win/system.h"

#include <fmt/format.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

thread_local DWORD t_last_error = ERROR_SUCCESS;

std::string ErrnoText(int errno_value) { return std::generic_category().message(errno_value); }

}  // namespace

DWORD GetProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<DWORD>(CPU_COUNT(&set));
  }
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<DWORD>(online) : 1;
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

DWORD GetLastError() { return t_last_error; }

void SetLastError(DWORD code) { t_last_error = code; }

void SetLastErrorFromErrno(int errno_value) { SetLastError(Win32ErrorFromErrno(errno_value)); }

std::string SystemErrorText(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS:
      return "The operation completed successfully.";
    case ERROR_INVALID_DATA:
      return "The data is invalid.";
    case ERROR_INSUFFICIENT_BUFFER:
      return "The data area passed to a system call is too small.";
    case ERROR_MOD_NOT_FOUND:
      return "The specified module could not be found.";
    case ERROR_PROC_NOT_FOUND:
      return "The specified procedure could not be found.";
    default:
      break;
  }
  if (std::optional<int> errno_value = ErrnoFromWin32Error(code)) return ErrnoText(*errno_value);
  return fmt::format("System error {}", code);
}

std::string GetLastSystemErrorText() {
  int errno_value = errno;
  DWORD code = GetLastError();
  if (code != ERROR_SUCCESS || errno_value == 0) return SystemErrorText(code);
  return ErrnoText(errno_value);
}
