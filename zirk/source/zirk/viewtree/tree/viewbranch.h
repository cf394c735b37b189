// One branch of an application view as its view keeps it: the id a posted
// command names it by, the value it stands for, its name, and whether it is
// active, the view's default branch or its cancel branch; and what its help
// shows.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct ViewBranch {
  std::int32_t id = 0;
  JuxLib::CJuxValue value;
  WytGuiBase::AnsiStr name;
  bool active = true;
  bool is_default = false;
  bool cancel = false;
  // The branch is offered on the page; an error display withdraws every
  // branch but a cancel branch.
  bool second_state = false;
  // The branch's caption and description and the explanation aggregates
  // (JUX.1.1001.1.91440) of its targets, shown as its help.
  WytGuiBase::AnsiStr caption;
  WytGuiBase::AnsiStr description;
  JuxLib::CJuxValueArray explanations;
};
