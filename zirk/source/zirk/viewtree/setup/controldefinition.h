// ControlDefinition: one candidate control of an attribute: the kernel
// object describing it, its ProgID, the name text passed to the control,
// its parameter dictionary and the uses it serves; and how a definition is
// filled from a control object or from one line of an attribute's control
// list.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

struct ControlDefinition : WytGuiBase::ParticleAllocator {
  // The uses a definition serves (`options`).
  static constexpr std::int64_t kValueControl = 1;
  static constexpr std::int64_t kSearchControl = 2;
  // The kind of a line that may be chosen.
  static constexpr std::int64_t kChoosableKind = 5;

  JuxLib::CJuxValue control_object;
  // Empty until set; empty for a built-in control.
  WytGuiBase::AnsiStr prog_id;
  // The name text passed to the control ("HTMLStringDef=true").
  WytGuiBase::AnsiStr control_name;
  // A definition whose kind is set and is not 5 serves no use.
  bool disabled = false;
  // The parameter dictionary ("BranchApps" ...); blank when none.
  JuxLib::CJuxValue parameters;
  // The uses served (integers).
  JuxLib::CJuxValueArray options;
  // The control object's kind (JUX.1.1.1.12809); unset when not read.
  JuxLib::CJuxValue kind;
  // S_FALSE once CompleteControlDefinition ran; unset before.
  JuxLib::CJuxValue completion;
  // The client files of the control object (viewtree/controlclientfiles/controlclientfiles.h):
  // for a page in normal mode and in trace mode.
  JuxLib::CJuxValueArray normal_files;
  JuxLib::CJuxValueArray trace_files;
};

// `definition` is not disabled and its options list `use`.
bool HasIntegerOption(const ControlDefinition& definition, std::int64_t use);

// Fills `definition` for `control_object` with the name text `name`,
// serving `option` (0: both uses), then completes it from the control
// object for `dispatcher` (viewtree/controldefinitions/completecontroldefinition.h).
void InitControlDefinition(ControlDefinition& definition,
                           const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& dispatcher,
                           const JuxLib::CJuxValue& control_object, const char* name,
                           std::int64_t option);

// Fills `definition` from `line`, one line of an attribute's control list,
// by its type: JUX.1.1.1.2623 (control object, ProgID, name, kind and
// usage; usage 4 is the search use) or JUX.1.1001.1.32542 (no usage);
// another type leaves it empty. With `usages` (of all the attribute's
// lines) holding 4 a line serves one use, its own; otherwise a search line
// serves search alone and every other line both uses. Then completes it
// for `dispatcher`.
void DefinitionFromControlLine(ControlDefinition& definition,
                               const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& dispatcher,
                               const JuxLib::CJuxAggregate& line,
                               const JuxLib::CJuxValueArray& usages);

// Whether `usages` holds the search usage 4.
bool HasSearchUsage(const JuxLib::CJuxValueArray& usages);
