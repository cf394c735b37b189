// The use case that records a user-interface entry to follow a commit:
//   OVTZIRKSetPostCommitUIParameters   1 first, 2 second, 3 third value, as
//       EngineState::SetPostCommitUIParameters of the thread's newest engine
//       state takes them; nothing when no request runs on the thread. S_OK
//       always (E_POINTER without a method).
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKSetPostCommitUIParameters(JuxLib::CJuxObject* object,
                                                              JuxLib::CJuxTransaction* transaction,
                                                              JuxLib::CJuxMethod* method);
