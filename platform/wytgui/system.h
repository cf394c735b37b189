// Facts about the machine the process runs on.
#pragma once

#include "com/types.h"

namespace WytGuiBase {

class System {
 public:
  // Processors this process may run on; at least 1.
  static DWORD GetProcessorCount();
};

}  // namespace WytGuiBase
