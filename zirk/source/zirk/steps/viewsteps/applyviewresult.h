// The view result of a branch that returned, applied to the view the branch
// left (posted/branchresult.h): the view step's call record, the run's state
// dictionary, the branch's dictionary and the step's scope.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/viewresult.h"

struct CallRecord;

// The record's cached application view read with a context over the three
// dictionaries (the branch's dictionary as its variables, the scope behind
// them) and the zoom state of the scope, then ApplyBranchResult. The first
// failure.
[[nodiscard]] HRESULT ApplyViewResult(const CallRecord& record, const ViewResult& result,
                                      const JuxLib::CJuxValue& state,
                                      const JuxLib::CJuxValue& view_scope,
                                      const JuxLib::CJuxValue& scope);
