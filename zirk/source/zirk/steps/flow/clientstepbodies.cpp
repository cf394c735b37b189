// The bodies of the AJAX-script and client-action steps.
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "language/texts/htmltemplate.h"
#include "request/appcontrol.h"
#include "steps/flow/viewcalls.h"
#include "steps/stack/stepexecutors.h"
#include "viewcache/viewtemplatecontext.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";

// The script text of an AJAX-script step; empty when it has none.
std::string StepScript(const JuxLib::CJuxTransaction& transaction, const CJuxValue& step) {
  if (step.GetScalarEx().GetTag() != JuxLib::JuxTag::kObject) return std::string();
  const JuxLib::CJuxAggregate script =
      ObjectGetAggregate_objcontent(JuxLib::CJuxObject::FromValue(step), transaction);
  if (!JuxLib::HasValue(script)) return std::string();
  const JuxLib::CJuxContent content = AggregateGetContent_contcontent(script);
  if (!JuxLib::HasValue(content)) return std::string();
  return JuxLib::CJuxString::GetChars(content.GetContent(transaction, 1, 0));
}

// Consumes a true "sys_refresh" (a true boolean, a non-zero integer or
// enumeration); answers false when the variable did not ask for a refresh.
bool TakeRefresh(const CJuxValue& variables) {
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(variables);
  const CJuxValue refresh = dictionary.GetEntryValue("sys_refresh").GetScalarEx();
  const JuxLib::JuxTag tag = refresh.GetTag();
  const bool wanted = (tag == JuxLib::JuxTag::kBoolean || tag == JuxLib::JuxTag::kInteger ||
                       tag == JuxLib::JuxTag::kEnum) &&
                      refresh.ToInteger() != 0;
  if (wanted) DropResult("consuming the refresh request", dictionary.ClearEntry("sys_refresh"));
  return wanted;
}

}  // namespace

HRESULT APPControl::RunAjaxScript(const CallRecord& record, const ViewCallInput& input,
                                  const CJuxValue& step) {
  TimedEvent timed = TimeEngineOperation<kEventGenerateView>();
  timed.Begin();
  const ViewProcessContext context = MakeViewProcessContext(record, input);
  const std::string script = StepScript(record.transaction, step);
  if (script.empty()) return S_OK;
  CJuxValue value = JuxLib::CJuxString::FromCStr(script.c_str());
  HtmlTemplate expansion;
  const HRESULT expanded = expansion.Expand(ViewTemplateContext(context), value, nullptr, nullptr);
  if (FAILED(expanded)) return expanded;
  WytGuiBase::AnsiStr text = JuxLib::CJuxString::ToAnsiStr(value);
  text.Replace(kLineSeparator, "\\n");
  if (CZIRKControl* control = DataControl(); control != nullptr) {
    WytGuiBase::AnsiStr& scripts = control->ClientScript();
    if (!scripts.IsEmpty()) scripts.AppendChar('\n');
    scripts.AppendAnsiStr(text);
  }
  if (!TakeRefresh(input.variables)) {
    DropResult("marking the script without refresh", MarkScriptWithoutRefresh());
  }
  return expanded;
}

HRESULT APPControl::RunClientAction(const CallRecord& record, const ViewCallInput& input,
                                    const CJuxValue& step) {
  TimedEvent timed = TimeEngineOperation<kEventGenerateView>();
  timed.Begin();
  if (!JuxLib::HasValue(step)) return S_OK;
  CJuxValue text;
  const HRESULT computed = ObjectCallAction_EncodeClientText(
      JuxLib::CJuxRuntime::GetCurrentUser(), record.transaction, input.variables, text, CJuxValue(),
      JuxLib::CJuxValueArray());
  if (FAILED(computed)) {
    TraceStepError(computed);
    return S_OK;
  }
  if (CZIRKControl* control = DataControl(); control != nullptr) {
    control->AppendClientEventText(JuxLib::CJuxString::GetChars(text));
  }
  if (!TakeRefresh(input.variables)) {
    DropResult("marking the action without refresh", MarkActionWithoutRefresh());
  }
  return S_OK;
}
