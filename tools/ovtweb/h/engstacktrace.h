// Trace lines of the engine stack while tracing is on: one line as an
// application is attached ("<call> --> ATTACHING") and one as it is detached
// ("<call> < -- DETACHING", or "<call> < -- FAILED <text>"), the lines between
// indented, and the declared parameters that flow in on attach and out on
// detach with their values, in the kernel's value trace (juxlib/valuetrace.h):
//
//   >[1]order = [5]
//   <[2]result = ["done"]
//
// `parameters` is the application's declared parameter list: one aggregate
// per parameter with its name (JUX.1.1.1.213) and mode (JUX.1.1.1.215:
// 1 in, 2 out, 3 in-out). Parameter values come from `arguments` by name.
#pragma once

#include "h/juxvalue.h"
#include "h/steppath.h"

#include <cstdint>
#include <string>

enum class EngineStackEnter : std::uint32_t { kAttach = 1 };
enum class EngineStackContinue : std::uint32_t { kDetach = 1 };
enum class EngineStackFrameMode : std::uint32_t { kAttach = 1, kDetach = 2 };

void TraceEngineStackAttach(const JuxLib::CJuxValue& parameters,
                            const JuxLib::CJuxTransaction& transaction, std::uint32_t enter_kind,
                            const JuxLib::CJuxDictionary& arguments, const char* call_name);
void TraceEngineStackDetach(const JuxLib::CJuxValue& parameters,
                            const JuxLib::CJuxTransaction& transaction, std::uint32_t continuation,
                            const JuxLib::CJuxDictionary& arguments, const char* call_name,
                            HRESULT result);
// TraceEngineStackDetach named after the called step (StepPathText). Inline,
// so that only its callers in the engine, which defines StepPathText, need
// it: a module that links the foundation's trace without the engine does not.
inline void TraceEngineStackDetachChild(const JuxLib::CJuxValue& parameters,
                                        const JuxLib::CJuxTransaction& transaction,
                                        std::uint32_t continuation,
                                        const JuxLib::CJuxDictionary& arguments,
                                        const JuxLib::CJuxObject& called, HRESULT result) {
  const std::string call_name = StepPathText(called);
  TraceEngineStackDetach(parameters, transaction, continuation, arguments, call_name.c_str(),
                         result);
}
// The parameters whose mode is 3 or `mode`, each traced by the kernel's
// __JuxTraceValue with the label ">" (attach) or "<" (detach),
// "[<1-based index>]" and the name.
void TraceEngineStackFrame(const JuxLib::CJuxValue& parameters,
                           const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxDictionary& arguments, EngineStackFrameMode mode);
