/*
 * Writes a portal page: enters the document, writes the portal with its stack dashboard, commits
 * the transaction and leaves the document. WritePortalPage runs these steps in order and keeps the
 * outcome in run.result, so writing and committing happen only while nothing has failed. The
 * portal text and the dashboard object are read from the request's variables before the document
 * is entered. A view without a portal still goes through entering, committing and leaving.
 */
#include "generation/pageroads.h"
#include "h/enginetelemetry.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "wytgui/ansistr.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// "ovtargs", ";" and the request's new state id.
std::string PortalText(const PageRun& run) {
  // A variable without text counts as empty and a run without control adds no id, but the
  // separator is always there: "a=1" with state "7" gives "a=1;7", and neither gives ";".
  const char* arguments = JuxLib::CJuxString::GetChars(GetStringVariable(run.context, "ovtargs"));
  std::string text = arguments != nullptr ? arguments : "";
  text += ';';
  if (run.control != nullptr) text += run.control->GetStateId().View();
  return text;
}

// The object "dashboardarg" names; an unset variable names the empty address.
JuxLib::CJuxObject DashboardObject(const PageRun& run) {
  const char* address =
      JuxLib::CJuxString::GetChars(GetStringVariable(run.context, "dashboardarg"));
  return JuxLib::CJuxRuntime::GetObjectA(address != nullptr ? address : "", true);
}

HRESULT EnterPortalDocument(PageRun& run) {
  // Script and events are held in locals because EnterDocument gets plain character pointers into
  // them, which must stay valid during the call. Without an adapter both are empty.
  const WytGuiBase::AnsiStr script = run.context.adapter != nullptr
                                         ? run.context.adapter->TakeClientScript()
                                         : WytGuiBase::AnsiStr();
  const WytGuiBase::AnsiStr events = run.context.adapter != nullptr
                                         ? run.context.adapter->TakeQueuedEvents()
                                         : WytGuiBase::AnsiStr();
  const auto overlays = static_cast<std::int32_t>(run.context.caller_values[1].GetValueCount());
  const CJuxValue blank;
  return CallDocumentWriter(run, [&](IDocumentWriter& writer) {
    return writer.EnterDocument(run.view.portal ? 1 : 0, run.switch_out ? 1 : 0, script.GetChars(),
                                events.GetChars(), 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, 0, &blank, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, overlays, 0, 0, nullptr, 0, 0);
  });
}

// The portal and, below it, the stack dashboard of the object `dashboard`.
HRESULT WritePortal(PageRun& run, const std::string& text, const JuxLib::CJuxObject& dashboard) {
  ComPtr<IPortalWriter> portal;
  HRESULT hr =
      EnterWriterScope(run.view.portal_writer, run.context, IPortalWriter::kIid, portal.PutVoid());
  if (SUCCEEDED(hr)) hr = portal->WritePortal(text.c_str());
  if (FAILED(hr)) return hr;
  ComPtr<IStackDashboardWriter> stack;
  hr = EnterWriterScope(run.view.stack_dashboard, run.context, IStackDashboardWriter::kIid,
                        stack.PutVoid());
  // Whatever kept the dashboard's writer from being entered, the caller sees E_NOINTERFACE; a
  // failure of the portal's own scope is passed on unchanged.
  if (FAILED(hr)) return E_NOINTERFACE;
  return stack->WriteStack(&dashboard);
}

HRESULT LeavePortalDocument(PageRun& run) {
  // A plain request takes this shorter way out and skips both FixState and LeaveDocument.
  if (run.request_kind == kPlainRequest) return LeaveEmptyDocument(run);
  // The outcome goes into run.result and not into the return value, so a failure here survives
  // even when LeaveDocument succeeds.
  if (run.Succeeded()) run.result = run.context.FixState(false);
  return CallDocumentWriter(run, [&](IDocumentWriter& writer) {
    return writer.LeaveDocument(run.view.portal ? 1 : 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  });
}

}  // namespace

HRESULT WritePortalPage(PageRun& run) {
  const std::string text = PortalText(run);
  TimedEvent timed = TimeEngineOperation<kEventWriteValues>();
  timed.BeginText(text.c_str());
  const JuxLib::CJuxObject dashboard = DashboardObject(run);
  run.result = EnterPortalDocument(run);
  if (run.view.portal && run.Succeeded()) run.result = WritePortal(run, text, dashboard);
  // The commit comes before leaving, so FixState runs on a committed transaction; after a failed
  // write nothing is committed here.
  if (run.Succeeded()) run.result = run.context.transaction.Commit();
  // Runs whatever happened before; its status counts only when no earlier step failed.
  const HRESULT left = LeavePortalDocument(run);
  if (run.Succeeded()) run.result = left;
  return run.result;
}
