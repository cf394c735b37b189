// One branch of an application view as its view keeps it: the id a posted
// command names it by, the value it stands for, its name, and whether it is
// active, the view's default branch or its cancel branch.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct ViewBranch {
  std::int32_t id = 0;
  JuxLib::CJuxValue value;
  WytGuiBase::AnsiStr name;
  bool active = true;
  bool is_default = false;
  bool cancel = false;
};
