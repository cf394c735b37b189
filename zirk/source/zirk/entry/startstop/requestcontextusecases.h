// The request-context use cases: while an application runs, the kernel and
// the platform's other use cases reach the request running on the calling
// thread through its newest engine state (state/enginestatecache.h). Request
// data goes to the state's adapter's data control (request/appcontrol.h).
//
//   OVTZIRKGetContext            1 out: the state's request object (an
//                                interface value); blank when none runs
//   OVTZIRKSetContext            1 the request object that replaces it; 2 out:
//                                the one replaced (blank, and nothing
//                                replaced, when none runs)
//   OVTZIRKSetErrorApplication   1 the application that answers a failure, 2
//                                its arguments (a dictionary)
//   OVTZIRKSetSound              1 the answer's sound (an enumeration); a
//                                blank one keeps the sound set before
//   OVTZIRKQueueEvent            1 name, 2 argument, 3 focus, 4 refresh, 5 add
//                                always: a false refresh sets both no-refresh
//                                switches, then the event is queued
//                                (APPControl::QueueEvent); E_UNEXPECTED when
//                                no request runs, E_POINTER without a control
//   OVTZIRKAddJavaScript         1 an object, 2 its arguments: runs the
//                                object as a step on a frame of its own,
//                                current in the state, over the arguments as
//                                its global dictionary; nothing for no object
//                                or no running request
//   OVTZIRKStartUseCase          1 a use-case name: the request's history
//                                shows it and telemetry 1110 names it (only
//                                telemetry when no request runs; nothing of
//                                the history for a child control's request)
//   OVTZIRKGetStackFrames        1 out: one aggregate per frame of the
//                                state, innermost first (steps/
//                                stackframesrecord.h); the empty list when
//                                none runs
//   OVTZIRKGetPostCommitUIParameters  1 and 2 in/out: the entry's first and
//                                second value, 3 out: its third
//                                (EngineState::FindUIParameters); 1 and 2
//                                become blank when there is no such entry or
//                                no request runs
// Without a running request or control, the setters change nothing and
// answer S_OK. A parameter that does not convert to its kernel type is the
// answer, unchanged. OVTZIRKSetPostCommitUIParameters is steps/scopes/postcommitui.h's.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_REQUEST_CONTEXT_USE_CASE(name)                                \
  OVT_EXPORT_NODISCARD HRESULT name(JuxLib::CJuxObject* object,           \
                                    JuxLib::CJuxTransaction* transaction, \
                                    JuxLib::CJuxMethod* method)

OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKGetContext);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKSetContext);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKSetErrorApplication);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKSetSound);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKQueueEvent);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKAddJavaScript);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKStartUseCase);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKGetStackFrames);
OVT_REQUEST_CONTEXT_USE_CASE(OVTZIRKGetPostCommitUIParameters);

#undef OVT_REQUEST_CONTEXT_USE_CASE
