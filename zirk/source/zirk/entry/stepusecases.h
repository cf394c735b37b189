// The step use cases: the kernel step methods of the engine's own step
// classes. The kernel calls one for a step that the engine stack hands to
// its class's step method; each rebuilds the calling frame from the eleven
// step parameters (steps/stepcallcontext.h) and runs the handler the engine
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
// A missing request object (parameter 10) is reported and the step runs
// without one.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_STEP_USE_CASE(name)                                                           \
  OVT_EXPORT HRESULT name(JuxLib::CJuxObject* step, JuxLib::CJuxTransaction* transaction, \
                          JuxLib::CJuxMethod* method)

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

#undef OVT_STEP_USE_CASE
