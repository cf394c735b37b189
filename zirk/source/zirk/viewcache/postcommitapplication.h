// The application that follows a commit: EngineState::SetPostCommitUIParameters
// queues user-interface entries (object, application, parameters) with the
// length of the index path they were queued at, and the post-commit
// application of a page or the end of the request takes the first one.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CZIRKControl;

// Takes the first queued entry of `request` when it is due at `level`
// (blank counts as 0): queued deeper than `level`, or at `level` itself
// while the request's post-commit hold flag (a view branch's option 23,
// CZIRKControl::MarkPostCommitApplication) is clear. An application call
// without a web request (request kind 0) and an empty queue take nothing.
// A taken entry leaves the queue; when its object and application are
// values, the object's class resolves the application (JUX.1.1001.1.32558)
// and, when that yields one, `application` gets it and `parameters` the
// entry's dictionary (a new one when it has none). Otherwise both are left
// alone. S_OK; E_POINTER without a request.
[[nodiscard]] HRESULT TakePostCommitApplication(
    CZIRKControl* request, const JuxLib::CJuxTransaction& transaction,
    JuxLib::CJuxObject& application, JuxLib::CJuxValue& parameters,
    const JuxLib::CJuxValue& level = JuxLib::CJuxValue());
