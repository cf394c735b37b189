// ItemDefinitionRecord: what the view's set-up hands Item::Setup with a
// field definition besides the definition object: the branch targets that
// may apply to the item, the control it asks for and the switches of the
// item's bytes. The item keeps a pointer to it; the view owns it.
#pragma once

#include "h/juxvalue.h"
#include "h/linkedlist.h"
#include "viewtree/setup/viewentry.h"
#include "wytgui/ansistr.h"

#include <array>

struct ItemDefinitionRecord {
  // Target holders of the field; an item keeps the aggregate of each one
  // whose targets name it (IsBranchTargetApplicable). Not owned.
  WytGuiBase::LinkedList<const TargetHolder*> branch_targets;
  // The ProgID of the item's control (empty: a built-in control) and the
  // two values its control writer is given.
  WytGuiBase::AnsiStr control_id;
  std::array<JuxLib::CJuxValue, 2> control_values;
  // The item's bit-6 byte is set at the end of the set-up.
  bool asks_bit6 = false;
  // Clear: the set-up clears the item's property-11 byte.
  bool keeps_property11 = true;
  // Set: only an item whose properties set one of its two path bytes reads
  // its attribute path from the scope (stored flag bit 62); clear: every
  // item does.
  bool scope_path_needs_property = false;
};
