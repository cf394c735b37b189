// The books the step interpreter keeps around its steps: every step of a
// request is counted against the request's step limit, the only guard
// against an application that loops; and a few small helpers of the
// interpreter.
//
//   HRESULT hr = CountStep(frame.GetControl(), frame.global_dictionary);
//   if (FAILED(hr)) return hr;  // "too many steps per request"
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CZIRKControl;

// Counts one step of the request. Beyond the control's limit the step
// fails: "AddStep: too many steps per request; ..." goes to the kernel event
// log (event 106) and is answered as the engine error.
[[nodiscard]] HRESULT AddStep(CZIRKControl& control);

// As AddStep, after `limit`, when it holds a value, became the control's
// limit (its integer value cut to 32 bits: -1 is 4294967295) for the rest of
// the request. Its message names itself. E_POINTER without a control.
[[nodiscard]] HRESULT AddStepWithLimit(CZIRKControl* control, const JuxLib::CJuxValue& limit);

// The interpreter's count of one step: AddStep, and when that fails or there
// is no control, AddStepWithLimit with the entry "sys_maxstepspercall" of
// `dictionary` read as an integer, which may raise the limit.
[[nodiscard]] HRESULT CountStep(CZIRKControl* control, const JuxLib::CJuxValue& dictionary);

// The nesting check before a child step: `nesting` (the parent's counter)
// at or above the request's maximum stack depth (GetMaxStackDepth without a
// control) writes "CheckStackDepth: too many steps on stack; maximum process
// steps on stack: %u" to the kernel event log (event 106) and answers it as
// the engine error.
[[nodiscard]] HRESULT CheckStackDepth(const CZIRKControl* control, std::int64_t nesting);

// Whether an object of the list has a value in templatebranch
// (JUX.1.1001.1.32433).
bool ObjectListHasAttribute_templatebranch(const JuxLib::CJuxValue& objects);
