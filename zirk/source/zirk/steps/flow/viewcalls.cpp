#include "steps/flow/viewcalls.h"

#include "generation/answers/branchtargetview.h"
#include "generation/answers/fatalerrorpage.h"
#include "generation/answers/portalswitchpage.h"
#include "generation/pipeline/appviewpage.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "request/appcontrol.h"
#include "state/threadengineservice.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/contextquerytext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewrequestquery.h"
#include "viewcache/zoomstate.h"
#include "viewtree/branches/branchorder.h"
#include "viewtree/cachedviews/cacheappviewguard.h"

#include <cstdint>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// What a view call does after building its context, besides the
// application view, in this order.
enum ViewCallStep : unsigned {
  kRequestQuery = 1,
  kZoomState = 2,
};

// The common part of the view calls: the engine service object, the
// application view of the record's view and, as `steps` asks, the request
// query and the zoom state.
HRESULT PrepareViewCall(const CallRecord& record, ViewProcessContext& context, unsigned steps,
                        CacheAppViewGuard*& view) {
  // The service the page's controls are sited on: the page binds its
  // context there so that the controls write into this request.
  // Without one the controls still write, only not into this request.
  DropResult("finding the thread's engine service",
             GetThreadEngineService(&context.engine_service));
  HRESULT hr = GetCacheAppViews()->GetAppView(context, record.view, "", nullptr, &view);
  if (SUCCEEDED(hr) && (steps & kRequestQuery) != 0) {
    hr = BuildViewRequestQuery(record, context.request_query);
  }
  if (SUCCEEDED(hr) && (steps & kZoomState) != 0) {
    hr =
        GetZoomRowState(context.variables, context.zoom_row_count, context.zoom_row_index, nullptr);
  }
  return hr;
}

}  // namespace

ViewProcessContext MakeViewProcessContext(const CallRecord& record, const ViewCallInput& input) {
  ViewProcessContext context(&record, record.transaction, record.data, input.values,
                             input.variables, input.variables, record.adapter, input.index_path,
                             input.overlay_path, nullptr);
  context.object = record.ContextObject(input.variables);
  context.view = record.view;
  // A control looks the step's variables up as its caller's local and
  // parameter dictionaries (a list's settings key among them).
  context.caller_values[1] = input.variables;
  context.caller_values[2] = input.values;
  return context;
}

HRESULT BuildViewRequestQuery(const CallRecord& record, std::string& out) {
  return BuildViewRequestQuery(record.adapter, record.object, out);
}

HRESULT CallRecord::ProcessViewPage(const ViewCallInput& input, const CJuxValue& query,
                                    bool full_page, bool partial, CJuxValue& result) const {
  ViewProcessContext context = MakeViewProcessContext(*this, input);
  SetContextQueryText(context, 1, query);
  CacheAppViewGuard* view = nullptr;
  const HRESULT hr = PrepareViewCall(*this, context, kZoomState, view);
  if (FAILED(hr)) return hr;
  // A posted view answered in place is answered as it was read: the view's
  // request dictionary (`query`, where its branch context went) before the
  // step's scope.
  if (input.posted != nullptr) {
    context.variables = query;
    context.scope = input.variables;
  }
  ViewResult none;
  InitViewResult(none);
  const ViewResult& posted = input.posted != nullptr ? *input.posted : none;
  BranchTargetRequest request;
  request.with_state = full_page;
  request.second_state = partial;
  result = CJuxValue();
  return WriteBranchTargetView(*view, context, posted, request);
}

HRESULT CallRecord::CollectViewValues(const ViewCallInput& input, CJuxValue& values) const {
  ViewProcessContext context = MakeViewProcessContext(*this, input);
  CacheAppViewGuard* view = nullptr;
  const HRESULT hr = PrepareViewCall(*this, context, kZoomState, view);
  if (FAILED(hr)) return hr;
  // The least view line keeps no entry list: its values are the view's
  // branch definitions in the order its page shows them, as the least
  // reading of a posted view answers them.
  JuxLib::CJuxValueArray branches;
  const HRESULT ordered = OrderedViewBranches(transaction, this->view, branches);
  if (FAILED(ordered)) return ordered;
  values = branches;
  return S_OK;
}

HRESULT GenerateFatalError(HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
                           const CJuxObject& application, APPControl& adapter, HRESULT failure) {
  TimedEvent timed = TimeEngineOperation<kEventGenerateFatalError>();
  timed.BeginParams({std::int64_t{failure}});
  const FatalError described = DescribeFailure(failure);
  const CallRecord record{call_kind, transaction, application, &adapter, *JuxRef_FatalErrorView()};
  ViewProcessContext context = MakeViewProcessContext(record, ViewCallInput());
  CacheAppViewGuard* view = nullptr;
  const HRESULT hr = PrepareViewCall(record, context, kRequestQuery, view);
  if (FAILED(hr)) return hr;
  return WriteFatalErrorPage(*view, context, described);
}

HRESULT GeneratePortalSwitch(const CallRecord& record, const ViewCallInput& input,
                             const CJuxObject& portal_page, const CJuxValue& first,
                             const CJuxValue& second) {
  TimedEvent timed = TimeEngineOperation<kEventGeneratePortalSwitch>();
  timed.BeginObjects({portal_page.GetID()});
  ViewProcessContext context = MakeViewProcessContext(record, input);
  CacheAppViewGuard* view = nullptr;
  const HRESULT hr = PrepareViewCall(record, context, kRequestQuery, view);
  if (FAILED(hr)) return hr;
  return WritePortalSwitchPage(*view, context, portal_page, first, second);
}

HRESULT GenerateView(const CallRecord& record, const ViewCallInput& input) {
  TimedEvent timed = TimeEngineOperation<kEventGenerateView>();
  timed.Begin();
  ViewProcessContext context = MakeViewProcessContext(record, input);
  CacheAppViewGuard* view = nullptr;
  const HRESULT hr = PrepareViewCall(record, context, kRequestQuery | kZoomState, view);
  if (FAILED(hr)) return hr;
  return GenerateAppViewPage(*view, context);
}
