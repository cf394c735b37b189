// The step engine's calls into view generation: each builds the view
// processing context of one call and hands it to one page writer.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class APPControl;

// The fatal-error page of `failure` for the run of `application`; its
// result is the request's.
HRESULT GenerateFatalError(HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& application, APPControl& adapter,
                           HRESULT failure);

// Runs the request's error application with `failure`; its result is the
// request's.
HRESULT RunErrorApplication(APPControl& adapter, HRESULT failure);
