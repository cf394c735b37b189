// Expression applications: an application whose behaviour is a kernel
// expression. The expression runs in passes. Each pass evaluates it once;
// through its state dictionary (the entry "zirkexpr_statedictionary" of the
// application's dictionary) it may name a sub-step to run next:
//
//   "zirkexpr_zirkstepobject"  an application or application view
//   "zirkexpr_zirkarguments"   that step's arguments, keyed by position
//   "zirkexpr_zirkobject"      without a step object: the object of a
//   "zirkexpr_zirkappact"      call-application step and what it calls
//   "zirkexpr_detachstring"    a resume mark for the next pass, which finds
//                              it in "zirkexpr_attachstring"
//
// The sub-step runs in a child frame one level deeper, then the next pass
// evaluates the expression again; a sub-step that failed shows its code
// in "zirkexpr_throwexception" for exactly one pass. A sub-step that leaves
// detached or stopped ends the run with that leave code; the state
// dictionary then waits in the step dictionary under
// "zirkexpr_statedictionary<path depth>", and the next request resumes the
// same sub-step in attach mode without evaluating the expression. Every
// pass counts as a step of the request.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

class EngineStack;

// Runs `expression` (the application's parsed expression) in `frame` with
// the frame's `stepDictionary`, the `applicationDictionary` of its
// variables, its `indexPath` and `pathDepth` and the step `mode`. Sets
// `leaveCode` only when a sub-step detaches or stops. Ends with the step
// counter's failure (before any evaluation), a parse or evaluation failure,
// a failed write, or the result of the last evaluation.
[[nodiscard]] HRESULT EvaluateStepExpression(
    EngineStack& frame, const JuxLib::CJuxExpression& expression,
    const JuxLib::CJuxValue& step_dictionary, const JuxLib::CJuxValue& application_dictionary,
    const JuxLib::CJuxValue& index_path, std::uint32_t path_depth, const JuxLib::CJuxValue& mode,
    JuxLib::CJuxValue& leave_code);
