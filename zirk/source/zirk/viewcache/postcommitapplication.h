// The application that follows a commit: a view's branch with the option 23
// marks its request (CZIRKControl::MarkPostCommitApplication), and the end
// of the request takes the first user-interface entry queued for after the
// commit (EngineState::SetPostCommitUIParameters: the object, the
// application and its parameters) to run it. The user-interface choice
// after a commit completes it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CZIRKControl;

// When `request` is marked and its queue holds an entry, the entry leaves
// the queue: `application` gets its second value (an object, or the object
// whose address the text gives) and `parameters` its third, a new
// dictionary when that is none; S_OK. Otherwise S_FALSE and
// both are left alone; E_POINTER without a request.
HRESULT TakePostCommitApplication(CZIRKControl* request, const JuxLib::CJuxTransaction& transaction,
                                  JuxLib::CJuxObject& application, JuxLib::CJuxValue& parameters);
