#include "wytgui/system.h"

#include "win/system.h"

namespace WytGuiBase {

DWORD System::GetProcessorCount() { return ::GetProcessorCount(); }

}  // namespace WytGuiBase
