/*
 * Collects what a page needs in one PageRun and hands it to one of three roads. Preparing the
 * pages comes first, then the history entry, the object's own actions and the parent type lookup.
 * Their failures are kept in the run instead of being returned here, so the chosen road sees them
 * and decides what is still written.
 */
#include "generation/pipeline/appviewpage.h"

#include "generation/pipeline/pageroads.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/switchoutflag.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/tree/appview.h"

using JuxLib::CJuxValue;

namespace {

// The object actions of a context object that is a value: the object may
// mark the request as an action's, and override the tracking of the trail.
void RunObjectActions(PageRun& run) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(run.context.object);
  if (!JuxLib::HasValue(run.context.object)) return;
  CJuxValue is_action;
  ObjectCallAction_IsActionObject(object, run.context.transaction, is_action);
  if (is_action.ToBoolean() && run.control != nullptr) run.control->SetActionObject(true);
  CJuxValue tracking;
  ObjectCallAction_GetTrackingOverride(object, run.context.transaction, tracking);
  // The override is stored inverted: an action that answers true turns tracking off. Without an
  // answer the run keeps the tracking it had.
  if (JuxLib::HasValue(tracking)) run.tracking = !tracking.ToBoolean();
}

// The parent types of a view opened from another view's object, when the
// request names none.
void LookupContext(PageRun& run) {
  const JuxLib::CJuxObject object = GetObjectVariable(run.context, "sys_object");
  const JuxLib::CJuxObject view = GetObjectVariable(run.context, "mosk_view");
  const CJuxValue parent_type = GetStringVariable(run.context, "mosk_parenttype");
  const char* parent_text = JuxLib::CJuxString::GetChars(parent_type);
  if (!JuxLib::HasValue(object) || !JuxLib::HasValue(view)) return;
  if (parent_text != nullptr && *parent_text != '\0') return;
  CJuxValue types = JuxLib::CJuxValueArray();
  run.result = ObjectCallAction_GetParentTypes(JuxLib::CJuxRuntime::GetCurrentUser(),
                                               run.context.transaction, object, view, types);
  // An empty list leaves the context's parent types as they were.
  if (types.GetValueCount() > 0) run.context.parent_types = types;
}

}  // namespace

HRESULT GenerateAppViewPage(AppView& view, ViewProcessContext& context,
                            const JuxLib::CJuxResult& caller_result) {
  // Stays in force until the road has returned, since the road is called within the return
  // statement.
  const ViewPageScope current(context, &view);
  PageRun run{view, context};
  // The caller's failure goes into the error fields and not into run.result, so the later stages
  // still run.
  if (caller_result.Failed()) {
    run.error_text = JuxLib::CJuxResult::GetResultString(caller_result.GetStatus());
    run.error_object = JuxLib::CJuxResult::GetError(caller_result.GetStatus());
  }
  run.control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  run.result = PreparePages(view, context, true);
  if (run.Succeeded() && context.adapter != nullptr) {
    run.result = context.adapter->HistorySetDstAppView(
        context.transaction, JuxLib::CJuxObject::FromValue(view.view_definition), context.object);
  }
  RunObjectActions(run);
  if (view.context_lookup && run.Succeeded()) LookupContext(run);
  if (run.control != nullptr) run.request_kind = run.control->GetResponseKind();
  run.switch_out = TakeSwitchOutFlag(context.parameters);
  // Tested before the request kind, so a portal or value view writes its page even for a plain
  // request.
  if (view.portal || view.value_view) return WritePortalPage(run);
  if (run.request_kind == kPlainRequest) return RunBackgroundRequest(run);
  return WriteOrdinaryPage(run);
}
