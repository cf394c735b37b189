// The view result of a command that a view step ran as an application, built
// from the branch context the view keeps in its scope; the step applies it
// to the view (steps/viewsteps/applyviewresult.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/viewresult.h"

#include <cstdint>

// Fills `result` (initialised first) for `command` from the entries of
// `scope`: "sys_branchpage", "sys_branchexpr" (the command text),
// "sys_branchattr", "sys_branchfield", "sys_branchindex", "sys_branchvalue",
// "sys_container", "sys_object", "sys_query", "sys_selcolumn",
// "sys_selindices", "sys_selobjects", "sys_value" and "sys_view"; a missing
// entry leaves its field as initialised. S_OK.
[[nodiscard]] HRESULT BuildBranchViewResult(ViewResult& result, std::int64_t command,
                                            const JuxLib::CJuxValue& scope);
