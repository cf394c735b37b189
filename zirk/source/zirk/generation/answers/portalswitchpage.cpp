/*
 * Writes the end of a portal as one brief document: open, EndPortal, close. Failures are collected
 * instead of returned at once, so that the close follows the open on every path that reaches it.
 * The script, the queued events and the switch-out flag are taken before the open, which passes
 * them on.
 */
#include "generation/answers/portalswitchpage.h"

#include "generation/pagesupport/documentwritercalls.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/switchoutflag.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/tree/appview.h"

HRESULT WritePortalSwitchPage(AppView& view, ViewProcessContext& context,
                              const JuxLib::CJuxObject& portal_page, const JuxLib::CJuxValue& first,
                              const JuxLib::CJuxValue& second) {
  const ViewPageScope current(context, &view);
  // Only a view without a portal returns this at once. Otherwise a failed preparation still opens
  // and closes the document, but skips EndPortal.
  const HRESULT prepared = PreparePages(view, context, true);
  // Without a portal nothing was opened, so nothing is closed either.
  if (!view.portal) return prepared;
  APPControl* adapter = context.adapter;
  // Held in a local because the open gets only a character pointer.
  const WytGuiBase::AnsiStr script =
      adapter != nullptr ? adapter->TakeClientScript() : WytGuiBase::AnsiStr();
  const WytGuiBase::AnsiStr events =
      adapter != nullptr ? adapter->TakeQueuedEvents() : WytGuiBase::AnsiStr();
  const bool switch_out = TakeSwitchOutFlag(context.parameters);
  const HRESULT entered = InvokeEnterDocumentBrief(
      view.document, context, 1, switch_out ? 1 : 0, script.GetChars(), events.GetChars(),
      static_cast<std::int32_t>(context.overlay_path.GetValueCount()), view.GetAnswerMode(context));
  // The preparation's failure goes before the open's. A success is replaced below by the portal
  // writer's result.
  HRESULT result = FAILED(prepared) ? prepared : FAILED(entered) ? entered : prepared;
  if (SUCCEEDED(result)) {
    const JuxLib::CJuxValue page = portal_page;
    const WriterScope<IPortalWriter> scope = VC::EnterWriterScope(context, view.portal_writer);
    result = FAILED(scope.Result())
                 ? scope.Result()
                 : scope->EndPortal(&page, 0, JuxLib::CJuxString::GetChars(first),
                                    JuxLib::CJuxString::GetChars(second));
  }
  CZIRKControl* control = adapter != nullptr ? adapter->DataControl() : nullptr;
  // True only when the control came from the adapter, so the adapter is not null where it is used
  // below.
  const bool web_request =
      control != nullptr && control->GetResponseKind() != CZIRKControl::kNoOutput;
  const HRESULT left = InvokeLeaveDocumentBrief(
      view.document, context, 1, web_request ? adapter->GetSerialContext() : nullptr);
  // A failing close is reported only if nothing failed before it.
  return FAILED(result) ? result : FAILED(left) ? left : result;
}
