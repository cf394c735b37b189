/*
 * Keeps the settings in a thread-local value, which holds the defaults until its thread calls Set.
 */
#include "wytgui/setup.h"

#include <ctime>

namespace WytGuiBase {

namespace {
thread_local Setup::Values tValues;
}  // namespace

const Setup::Values& Setup::Get() { return tValues; }

void Setup::Set(const Values& values) { tValues = values; }

int Setup::GetRealTimeZoneBias() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // tm_gmtoff counts seconds east of Greenwich, summer time included: 7200 gives -120.
  return static_cast<int>(-local.tm_gmtoff / 60);
}

}  // namespace WytGuiBase
