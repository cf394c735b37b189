// The user interface an application asked to be shown after its
// transaction was committed (OVTZIRKSetPostCommitUIParameters queues it):
// the first due entry of the request's post-commit queue starts as a result
// application.
#pragma once

#include "com/hresult.h"

struct ViewProcessContext;

// Takes the first due entry (TakePostCommitApplication; with `at_level` the
// level is the number of values of the first caller value, else blank)
// and, when it yields an application, clears the request's commit byte and
// starts it. The request's queued client events are parked meanwhile:
// events the application queues come first, the parked ones after them.
// What stays queued goes to "sys_postcommitui" of the context's values.
// The take's result, or the start's when it ran; E_POINTER without a
// request control. (generation/pipeline/showpostcommitapplication.cpp)
[[nodiscard]] HRESULT ShowPostCommitApplication(ViewProcessContext& context, bool at_level);
