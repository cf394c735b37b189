// ControlDefinition: one control the engine may create for an attribute:
// the kernel object describing it, its ProgID, its parameter dictionary
// and the display modes it serves.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

struct ControlDefinition : WytGuiBase::ParticleAllocator {
  JuxLib::CJuxValue control_object;
  // Empty for a built-in control.
  WytGuiBase::AnsiStr prog_id;
  // An overridden definition serves no mode.
  bool overridden = false;
  // The parameter dictionary ("BranchApps" ...); blank when none.
  JuxLib::CJuxValue parameters;
  // The display modes served (integers).
  JuxLib::CJuxValueArray options;
};

// `definition` is not overridden and its options list `use`.
// (viewtree/controldefinition.cpp)
bool HasIntegerOption(const ControlDefinition& definition, std::int64_t use);
