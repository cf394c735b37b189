// The kernel's error lines: what a check leaves beside its answer for the
// caller to show, as the kernel's own store checks leave them.
//
//   LeaveErrorLine (JUX.1.1.1.20192)   1 text, 2 out: true. Appends a line
//       (a TxMessage aggregate, JUX.1.1.1.20189, holding the text in
//       JUX.1.1.1.20191) to the error lines of the call's transaction:
//       variable 7 of the call context JUX.1.1.1.637. An expression that
//       accepts a value with a remark calls it, for example an attribute
//       definition's validate rule:
//         value <= 1000 || juxobj.JUX.1.1.1.20192('Is the number right?')
//       The engine's readers show such lines as warnings.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionLeaveErrorLine = MakeId(1, 20192);

void RegisterMessageActions(ActionRegistry& registry);

}  // namespace JuxLib
