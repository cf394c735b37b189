// Facts about the machine the process runs on.
#pragma once

#include "com/types.h"

#include <string>

namespace WytGuiBase {

class System {
 public:
  // Processors this process may run on; at least 1.
  static DWORD GetProcessorCount();
  // The name of the operating system, stable for the life of the process.
  static const std::string& GetPlatformName();
};

}  // namespace WytGuiBase
