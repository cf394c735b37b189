// Control parameters: the named values a field definition hands the control
// of the items its targets name, and how an item's control reads one back.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "viewtree/vc.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

struct ControlParameter : WytGuiBase::ParticleAllocator {
  // Without targets the parameter applies to every item.
  JuxLib::CJuxValueArray targets;
  std::uint32_t target_count = 0;
  WytGuiBase::AnsiStr name;
  JuxLib::CJuxValue value;
};

// A dictionary of the values of the `parameters` that apply to the item
// showing `object` under `name` or `identifier_path`, by parameter name (a
// later parameter of a name replaces an earlier one).
JuxLib::CJuxDictionary CollectControlParameters(
    const WytGuiBase::LinkedList<ControlParameter*>& parameters, const JuxLib::CJuxValue& object,
    const char* name, const char* identifier_path);

// The parameter `name` of the control `writer` makes: from the writer's own
// dictionary when it has a ProgID and a dictionary, else from that of its
// first definition serving mode 1. Empty when there is none.
JuxLib::CJuxValue GetControlParameter(const VCControlWriter& writer, const char* name);
