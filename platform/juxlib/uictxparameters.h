// The kernel tools' reading of a control's parameter text: one parameter a
// line, "name=value" ("BranchApps=JUX.1.500.1.100;German"), a CR before the
// line end dropped and blanks around the name ignored; a line without "="
// sets nothing and a later line of a name replaces an earlier one.
//
//   UICtx::SetParameters(runtime, tx, base, blank, control_class, text, names)
//       a new dictionary of the parameters of `text` (a string); with
//       `names` (a string list holding entries), only the parameters of
//       those names, matched without regard to case and entered under the
//       list's spelling. The runtime result, the base, the blank value and
//       the control class are accepted as callers pass them.
#pragma once

#include "juxlib/uictx.h"
