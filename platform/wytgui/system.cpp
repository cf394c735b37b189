/*
 * Passes the processor count through and asks uname for the system's name once, on the first call.
 */
#include "wytgui/system.h"

#include "win/system.h"

#include <sys/utsname.h>

namespace WytGuiBase {

DWORD System::GetProcessorCount() { return ::GetProcessorCount(); }

const std::string& System::GetPlatformName() {
  static const std::string kName = [] {
    utsname names{};
    return std::string(uname(&names) == 0 ? names.sysname : "unknown");
  }();
  return kName;
}

}  // namespace WytGuiBase
