#include "h/engstacktrace.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "juxlib/valuetrace.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <string>

namespace {

constexpr unsigned kTraceMask = 4096;
constexpr int kTraceLevel = 1;
constexpr const char* kTraceSource = "engstack";

constexpr std::int64_t kModeInOut = 3;

}  // namespace

void TraceEngineStackAttach(const JuxLib::CJuxValue& parameters,
                            const JuxLib::CJuxTransaction& transaction, std::uint32_t enter_kind,
                            const JuxLib::CJuxDictionary& arguments, const char* call_name) {
  if (enter_kind == static_cast<std::uint32_t>(EngineStackEnter::kAttach)) {
    WytGuiTrace::TraceStr(kTraceMask, kTraceLevel, kTraceSource, __LINE__, "%s --> ATTACHING",
                          call_name);
  } else {
    WytGuiTrace::TraceStr(kTraceMask, kTraceLevel, kTraceSource, __LINE__, "%s -->", call_name);
  }
  WytGuiTrace::TraceIncrementIndent();
  WytGuiTrace::TraceIncrementIndent();
  TraceEngineStackFrame(parameters, transaction, arguments, EngineStackFrameMode::kAttach);
}

void TraceEngineStackDetach(const JuxLib::CJuxValue& parameters,
                            const JuxLib::CJuxTransaction& transaction, std::uint32_t continuation,
                            const JuxLib::CJuxDictionary& arguments, const char* call_name,
                            HRESULT result) {
  TraceEngineStackFrame(parameters, transaction, arguments, EngineStackFrameMode::kDetach);
  WytGuiTrace::TraceDecrementIndent();
  WytGuiTrace::TraceDecrementIndent();
  if (FAILED(result)) {
    WytGuiTrace::TraceStr(kTraceMask, kTraceLevel, kTraceSource, __LINE__, "%s < -- FAILED %s",
                          call_name, JuxLib::CJuxResult::GetResultString(result).GetChars());
  } else if (continuation == static_cast<std::uint32_t>(EngineStackContinue::kDetach)) {
    WytGuiTrace::TraceStr(kTraceMask, kTraceLevel, kTraceSource, __LINE__, "%s < -- DETACHING",
                          call_name);
  } else {
    WytGuiTrace::TraceStr(kTraceMask, kTraceLevel, kTraceSource, __LINE__, "%s < --", call_name);
  }
}

void TraceEngineStackFrame(const JuxLib::CJuxValue& parameters,
                           const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxDictionary& arguments, EngineStackFrameMode mode) {
  JuxLib::CJuxValueArray list;
  DropResult("taking the list into list", list.Assign(parameters));
  const auto wanted = static_cast<std::int64_t>(mode);
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const auto parameter = JuxLib::CJuxAggregate::FromValue(list[i]);
    const std::int64_t parameter_mode =
        parameter.GetAttributeValue(*JuxRef_parammode(), 0).ToInteger();
    if (parameter_mode != kModeInOut && parameter_mode != wanted) continue;
    JuxLib::CJuxString name =
        JuxLib::CJuxString::FromValue(parameter.GetAttributeValue(*JuxRef_paramname(), 0));
    const std::string label = fmt::format(
        "{}[{}]{}", mode == EngineStackFrameMode::kAttach ? ">" : "<", i + 1, name.GetChars());
    JuxLib::__JuxTraceValue(label.c_str(), arguments.GetEntry(name.GetChars()), transaction, 'e');
  }
}
