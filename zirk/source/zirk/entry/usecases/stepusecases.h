// The step use cases: the kernel step methods of the engine's own step
// classes. The kernel calls one for a step that the engine stack hands to
// its class's step method; each rebuilds the calling frame from the eleven
// step parameters (steps/state/stepcallcontext.h) and runs the handler the engine
// stack would run:
//   OVTZIRKProcessApplicationStep        parameter 9's step text as the
//                                        argument text of the step object
//   OVTZIRKProcessApplicationActionStep  the action, parameter 9 its entry
//   OVTZIRKProcessApplicationViewStep    the view step
//   OVTZIRKProcessIf, OVTZIRKProcessWhile, OVTZIRKProcessTry,
//   OVTZIRKProcessTransaction            the control-flow steps
//   OVTZIRKCallAppStep                   parameter 9's step text as a
//                                        call-application step
// These write their continuation into parameter 8 when they succeed; the
// step methods below leave it alone:
//   OVTZIRKCallStep, OVTZIRKSetParameterStep, OVTZIRKSetAttributeStep,
//   OVTZIRKQueryStep, OVTZIRKCommitStep, OVTZIRKRaiseStep   parameter 9's
//                                        step text run as that step
//   OVTZIRKProcessObjectStep             an object that is no step: always
//                                        the engine error naming it
//   OVTZIRKProcessScriptStep             the step object's script, handed
//                                        the call (steps/clientactions/stepcallobject.h);
//                                        the script writes parameter 8
// A missing request object (parameter 10) is reported and the step runs
// without one.
//
// The kernel's further calls into the running request
// (entry/usecases/kernelcallusecases.cpp); the object argument is not read:
//   OVTZIRKAbort, OVTZIRKCommit          the given transaction's abort or
//                                        commit
//   OVTZIRKAbortRoot                     the abort through every scope
//                                        (AbortRootTransaction)
//   OVTZIRKHandleClientAction            the method's client action
//   OVTZIRKHandleClientActionImmediate   (steps/clientactions/clientaction.h), without an
//   OVTZIRKHandleClientActionAfterRender execution phase, in phase 1 or 2
// OVTZIRKCommitRoot is steps/scopes/commitroot.h's.
//
// OVTZIRKProcessApplication (entry/usecases/processapplication.cpp) runs an
// application inside the request of parameter 1 (its main control; without
// one "cannot access control" is the answer and nothing runs): parameter 2
// the application, parameter 3 its state dictionary or an argument text
// (steps/clientactions/argumentdictionary.h). Without a valid application the call the
// request keeps for a later run gives application, index path and
// dictionary. It runs as a page request ('V') in a new transaction that
// starts with the caller's transaction variables (JUX.1.1001.1.145704 and
// 145705), while the request writes no page of its own.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_STEP_USE_CASE(name)      \
  OVT_EXPORT_NODISCARD HRESULT name( \
      JuxLib::CJuxObject* step, JuxLib::CJuxTransaction* transaction, JuxLib::CJuxMethod* method)

OVT_STEP_USE_CASE(OVTZIRKProcessApplicationStep);
OVT_STEP_USE_CASE(OVTZIRKProcessApplicationActionStep);
OVT_STEP_USE_CASE(OVTZIRKProcessApplicationViewStep);
OVT_STEP_USE_CASE(OVTZIRKProcessIf);
OVT_STEP_USE_CASE(OVTZIRKProcessWhile);
OVT_STEP_USE_CASE(OVTZIRKProcessTry);
OVT_STEP_USE_CASE(OVTZIRKProcessTransaction);
OVT_STEP_USE_CASE(OVTZIRKCallAppStep);
OVT_STEP_USE_CASE(OVTZIRKCallStep);
OVT_STEP_USE_CASE(OVTZIRKSetParameterStep);
OVT_STEP_USE_CASE(OVTZIRKSetAttributeStep);
OVT_STEP_USE_CASE(OVTZIRKQueryStep);
OVT_STEP_USE_CASE(OVTZIRKCommitStep);
OVT_STEP_USE_CASE(OVTZIRKRaiseStep);
OVT_STEP_USE_CASE(OVTZIRKProcessObjectStep);
OVT_STEP_USE_CASE(OVTZIRKProcessScriptStep);
OVT_STEP_USE_CASE(OVTZIRKAbort);
OVT_STEP_USE_CASE(OVTZIRKCommit);
OVT_STEP_USE_CASE(OVTZIRKAbortRoot);
OVT_STEP_USE_CASE(OVTZIRKHandleClientAction);
OVT_STEP_USE_CASE(OVTZIRKHandleClientActionImmediate);
OVT_STEP_USE_CASE(OVTZIRKHandleClientActionAfterRender);
OVT_STEP_USE_CASE(OVTZIRKProcessApplication);

#undef OVT_STEP_USE_CASE
