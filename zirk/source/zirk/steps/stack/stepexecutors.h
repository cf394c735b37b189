// The simple steps of an application: each runs the step's argument text (a
// string, a one-element list looked through; anything else is the empty
// text) with the step language or as a kernel expression, in the frame's
// transaction, over the frame's scope dictionary (the step language's
// parameters) and global dictionary (its scope). Each but the expression
// step sends its timed telemetry event with the argument and reports a
// failure with TraceStepError.
//
//   call, parameter  «a = 1, b = 2; c = 3;;»: assignments separated by ","
//                    or ";", "<EOF> expected" after anything else
//   attribute        one set-attribute statement
//   query            one query statement
//   raise            the value of an expression list: an error value's code;
//                    an error object (of class ErrorMessage) raised as the
//                    thread's kernel error, its code; else a bare code that
//                    no earlier kernel error explains: OLE_E_BLANK for none,
//                    the integer's low 32 bits (negative: the step fails with
//                    exactly that code)
//   commit           commits (or, when its condition is false, aborts) the
//                    innermost transaction scope; «COMMITROOT(condition)»
//                    walks up to the root; the control learns of the commit
//   expression       a kernel expression with the frame's object as juxobj
//
// A missing argument runs nothing and answers 0; the commit step commits
// the innermost scope without a condition.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class EngineStack;

[[nodiscard]] HRESULT ProcessDoCallStep(EngineStack& frame, const JuxLib::CJuxValue& argument);
[[nodiscard]] HRESULT ProcessParameterStep(EngineStack& frame, const JuxLib::CJuxValue& argument);
[[nodiscard]] HRESULT ProcessAttributeStep(EngineStack& frame, const JuxLib::CJuxValue& argument);
[[nodiscard]] HRESULT ProcessQueryStep(EngineStack& frame, const JuxLib::CJuxValue& argument);
[[nodiscard]] HRESULT ProcessRaiseStep(EngineStack& frame, const JuxLib::CJuxValue& argument);
[[nodiscard]] HRESULT ProcessCommitStep(EngineStack& frame, const JuxLib::CJuxValue& argument);
[[nodiscard]] HRESULT ProcessExpressionStep(EngineStack& frame, const JuxLib::CJuxValue& argument);

// A failed step's error object id and text as the telemetry event
// "TraceError"; nothing for a success.
void TraceStepError(HRESULT result);
