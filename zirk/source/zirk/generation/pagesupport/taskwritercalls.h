// The task pane's writer call, made inside the writer scope of the view's
// task container: the answer is the call's result or the scope's failure.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/vc.h"

struct ViewProcessContext;

// Writes the view's tasks: the task list and the single task, whether the
// task object may be changed, the context's first flag byte, the task object
// and the extra tasks. (generation/pagesupport/taskwritercalls.cpp)
[[nodiscard]] HRESULT InvokeWriteTasks(VCTaskWriter& container, ViewProcessContext& context,
                                       const JuxLib::CJuxValueArray& tasks,
                                       const JuxLib::CJuxValue& task, bool changeable,
                                       bool context_flag, const JuxLib::CJuxValue& task_object,
                                       const JuxLib::CJuxValueArray& extra_tasks);
