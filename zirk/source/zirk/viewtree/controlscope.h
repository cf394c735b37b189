// The control scope: a new kernel dictionary describing the control an
// expression is evaluated for ("root", "attribute", "isedit", "isvalue",
// "iseditcommon", "issingleattribute", optional entries, "parent",
// "value", "container", "context"). Unset entries are absent.
#pragma once

#include "h/juxvalue.h"

class Item;
struct ViewProcessContext;

// Which optional entries BuildControlScope sets.
struct ControlScopeOptions {
  bool with_value = false;
  bool with_calc_cell_edit = false;
  bool with_calc_widget = false;
  bool with_dashboard = false;
};

// Builds the scope into `scope` and answers it; a dictionary that cannot be
// made is answered as the failed value. (viewtree/controlscope.cpp)
JuxLib::CJuxValue BuildControlScope(ViewProcessContext& context, JuxLib::CJuxValue& scope,
                                    const Item* item, const JuxLib::CJuxValue& parent,
                                    const JuxLib::CJuxValue& value,
                                    const JuxLib::CJuxValue& container,
                                    const ControlScopeOptions& options);
