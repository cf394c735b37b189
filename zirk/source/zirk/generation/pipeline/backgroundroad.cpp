/*
 * Answers a plain page request without a page: it runs the view's background method, queues the
 * logged-in callback and then closes the document with default arguments. Only the result of
 * closing can change the run's result, and only if nothing failed earlier. The other functions
 * each read one fact from the context or the view and keep no state.
 */
#include "com/comptr.h"
#include "generation/pagesupport/documentwritercalls.h"
#include "generation/pipeline/pageroads.h"
#include "h/contract/asyncjob.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/expressionobject.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/juxtoolsmethod.h"
#include "request/appcontrol.h"
#include "state/asyncjobpool.h"
#include "viewcache/viewprocesscontext.h"

namespace {

constexpr char kLoggedInCallback[] = "juxuser.OVTMOSK@1.1001:CondExecLoggedInCallback()";

// Queues the environment's logged-in callback as a background job; a job
// the pool refuses is dropped, as the page never waits for it.
void QueueLoggedInCallback() {
  JuxLib::CJuxValueArray lines;
  if (FAILED(lines.Append(JuxLib::CJuxString::FromCStr(kLoggedInCallback)))) return;
  ComPtr<JuxLib::IJuxExpression> job =
      JuxLib::CreateExpressionObject(JuxTools::GetKernelExpression(lines, 2));
  if (!job) return;
  ComPtr<IAJobStatus> status;
  // The status object is released on return; nothing here asks how the job ended.
  DropResult("queueing the logged-in callback", PutAsyncJob(job.Get(), status.Put()));
}

}  // namespace

std::int32_t OverlayCount(const ViewProcessContext& context) {
  return static_cast<std::int32_t>(context.overlay_path.GetValueCount());
}

// A failed read is not reported, so callers see only the flag's boolean.
bool PropertyFlag67(AppView& view, ViewProcessContext& context) {
  JuxLib::CJuxValue flag;
  DropResult("reading the view's background flag", view.GetPropertyFlag(&context, 67, &flag));
  return flag.ToBoolean();
}

// Null for an application call or without an adapter, so callers must test it. The list is the
// adapter's own, not a copy.
const JuxLib::CJuxValueArray* SerialContextList(const PageRun& run) {
  if (run.request_kind == kApplicationCallRequest || run.context.adapter == nullptr) {
    return nullptr;
  }
  return run.context.adapter->GetSerialContext();
}

HRESULT LeaveEmptyDocument(PageRun& run) {
  return InvokeLeaveDocument(run.view.document, run.context, LeaveDocumentArguments{});
}

HRESULT RunBackgroundRequest(PageRun& run) {
  JuxTools::JuxMethodEngine(run.context.transaction, *JuxRef_PrepareViewGeneration(),
                            JuxLib::CJuxObject::FromValue(run.view.view_definition));
  QueueLoggedInCallback();
  const HRESULT left = LeaveEmptyDocument(run);
  // The document is closed even after an earlier failure, but that failure is what is returned.
  if (run.Succeeded()) run.result = left;
  return run.result;
}
