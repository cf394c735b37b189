// Use cases that let a kernel application ask whether the running request
// shows the objects as of a past date, and end that. The request is the one
// the thread's newest engine state holds (steps/state/runningrequest.h).
//
// Parameters (boolean JUX.1.1.1.17, date-time JUX.1.1.1.19):
//   OVTZIRKIsInTimeTravel   1 out flag, 2 out date (blank when none), set in
//                           that order; a failing set is the result. No
//                           running request: false and blank, S_OK
//   OVTZIRKEndTimeTravel    blanks the date and clears the flag; no running
//                           request: nothing changes, S_OK
// A request object that gives no control answers "cannot access control"
// (an engine error) and sets nothing.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsInTimeTravel(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKEndTimeTravel(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
