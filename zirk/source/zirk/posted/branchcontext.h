// The branch context: where the user acted on a posted view (page, index
// path, field, command, value, object, selection), copied from a view
// result into a dictionary under the engine variables the branch's steps
// and expressions read:
//
//   sys_branchpage  sys_branchindex*  sys_branchattr*  sys_branchfield
//   sys_query  sys_application  sys_value  sys_branchexpr  sys_branchvalue
//   sys_object  sys_view  sys_selobjects*  sys_selindices*  sys_selcolumn
//   sys_container
//
// Each holds a one-element list of its field's value; the starred ones hold
// the field's list itself.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewResult;

// Writes the set fields of `result` into `dictionary`, in the order above
// (telemetry 1005 page, 1006 field, 1007 command, 1001 object, 1002 view,
// 1003 container, each before its write). With an application set, the
// command is not written and "sys_value" holds the branch value; otherwise
// the branch value is written for a branch code (below 5000), a code above
// 5008, and 5002 without command. The first failed write stops the later
// writes (their events still go out) and is answered; else the last
// write's result, S_OK when nothing was written.
[[nodiscard]] HRESULT WriteBranchContext(const ViewResult& result,
                                         JuxLib::CJuxDictionary& dictionary);
