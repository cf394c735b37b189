#include "generation/pagesupport/documentwritercalls.h"
#include "generation/pipeline/pageroads.h"
#include "h/enginetelemetry.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "wytgui/ansistr.h"

#include <string>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// "ovtargs", ";" and the request's new state id.
std::string PortalText(const PageRun& run) {
  std::string text = JuxLib::CJuxString::GetChars(GetStringVariable(run.context, "ovtargs"));
  text += ';';
  if (run.control != nullptr) text += run.control->GetStateId().View();
  return text;
}

// The object "dashboardarg" names; an unset variable names the empty address.
JuxLib::CJuxObject DashboardObject(const PageRun& run) {
  const JuxLib::CJuxValue address = GetStringVariable(run.context, "dashboardarg");
  return JuxLib::CJuxRuntime::GetObjectA(JuxLib::CJuxString::GetChars(address), true);
}

HRESULT EnterPortalDocument(PageRun& run) {
  APPControl* adapter = run.context.adapter;
  const AnsiStr script = adapter != nullptr ? adapter->TakeClientScript() : AnsiStr();
  const AnsiStr events = adapter != nullptr ? adapter->TakeQueuedEvents() : AnsiStr();
  return InvokeEnterDocumentBrief(run.view.document, run.context, run.view.portal ? 1 : 0,
                                  run.switch_out ? 1 : 0, script.GetChars(), events.GetChars(),
                                  OverlayCount(run.context), run.view.GetAnswerMode(run.context));
}

// The portal and, below it, the stack dashboard of the object `dashboard`.
HRESULT WritePortal(PageRun& run, const std::string& text, const JuxLib::CJuxObject& dashboard) {
  const HRESULT hr =
      CallWriter(run.context, run.view.portal_writer, &IPortalWriter::WritePortal, text.c_str());
  if (FAILED(hr)) return hr;
  // The dashboard's first use creates it; a control without the stack
  // writer cannot show the dashboard.
  const WriterScope<IStackDashboardWriter> stack =
      VC::EnterWriterScope(run.context, run.view.stack_dashboard);
  if (!stack.Entered()) return FAILED(stack.Result()) ? stack.Result() : E_NOINTERFACE;
  return stack->WriteStack(&dashboard);
}

// Texts 4 and 5 of the context's results, or 6 when the view's property
// flag 67 says so.
HRESULT LeavePortalDocument(PageRun& run) {
  if (run.request_kind == kPlainRequest) return LeaveEmptyDocument(run);
  const bool flag67 = PropertyFlag67(run.view, run.context);
  if (run.Succeeded()) run.result = run.context.FixState(false, CarriedBy(flag67));
  const auto& texts = run.context.result_texts;
  LeaveDocumentArguments arguments;
  arguments.body_switch = run.view.portal ? 1 : 0;
  arguments.state1 = texts[1].GetChars();
  arguments.state2 = texts[2].GetChars();
  arguments.state3 = flag67 ? "" : texts[3].GetChars();
  arguments.state4 = flag67 ? "" : texts[4].GetChars();
  arguments.state5 = flag67 ? texts[5].GetChars() : nullptr;
  arguments.resources = SerialContextList(run);
  return InvokeLeaveDocument(run.view.document, run.context, arguments);
}

}  // namespace

HRESULT WritePortalPage(PageRun& run) {
  const std::string text = PortalText(run);
  TimedEvent timed = TimeEngineOperation<kEventWriteValues>();
  timed.BeginText(text.c_str());
  const JuxLib::CJuxObject dashboard = DashboardObject(run);
  run.result = EnterPortalDocument(run);
  if (run.view.portal && run.Succeeded()) run.result = WritePortal(run, text, dashboard);
  if (run.Succeeded()) run.result = run.context.transaction.Commit();
  const HRESULT left = LeavePortalDocument(run);
  if (run.Succeeded()) run.result = left;
  return run.result;
}
