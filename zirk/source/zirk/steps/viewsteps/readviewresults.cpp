#include "steps/viewsteps/readviewresults.h"

#include "generation/pipeline/appviewpage.h"
#include "generation/valuepaths/zoomrow.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "posted/branchcontext.h"
#include "posted/readjudgement.h"
#include "posted/readvalues.h"
#include "posted/zoomintoitem.h"
#include "posted/zoomstack.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "state/enginestatecache.h"
#include "state/threadengineservice.h"
#include "steps/flow/viewcalls.h"
#include "steps/scopes/transactionscope.h"
#include "steps/state/engstate.h"
#include "steps/viewsteps/callrecord.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/listselection.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewrequestquery.h"
#include "viewcache/zoomstate.h"
#include "viewtree/branches/branchorder.h"
#include "viewtree/cachedviews/cacheappviewguard.h"

#include <charconv>
#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

CJuxValue One(const CJuxValue& value) { return JuxLib::CJuxValueArray::FromValues(&value, 1); }

// The context of the read: the state as the caller's values, the view's
// request dictionary as its variables, the step's scope behind them; the
// object the page showed (the call's, else the context object of the step's
// scope, as the page writer takes it).
ViewProcessContext MakeReadContext(const CallRecord& record, const ViewReadInput& input) {
  ViewProcessContext context(&record, record.transaction, record.data, input.state,
                             input.view_scope, input.scope, record.adapter, input.index_path,
                             input.overlay_path, nullptr);
  context.object = record.ContextObject(input.scope);
  context.view = record.view;
  // The controls peek at the dictionaries the page was written with: what
  // a control kept there for its post (scope dictionary 3) is read back.
  context.caller_values[1] = input.scope;
  context.caller_values[2] = input.state;
  return context;
}

// The cached application view of the record's view, which the read walks.
HRESULT FindReadView(const CallRecord& record, ViewProcessContext& context,
                     CacheAppViewGuard*& view) {
  DropResult("finding the thread's engine service",
             GetThreadEngineService(&context.engine_service));
  const HRESULT found = GetCacheAppViews()->GetAppView(context, record.view, "", nullptr, &view);
  if (SUCCEEDED(found)) context.app_view = view;
  return found;
}

// The view's page again, written with this context so that it shows what the
// read recorded; JUX.1.1.1.465 once it is written.
HRESULT ShowViewAgain(const CallRecord& record, ViewProcessContext& context,
                      CacheAppViewGuard& view, const JuxLib::CJuxResult& status) {
  HRESULT hr = BuildViewRequestQuery(record, context.request_query);
  if (SUCCEEDED(hr)) hr = GenerateAppViewPage(view, context, status);
  if (FAILED(hr)) return hr;
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrEndOfApplication());
}

// The read without blocking errors: the branch context, the code and the
// list selection.
HRESULT FinishCleanRead(const ViewReadInput& input, const ViewResult& result, ViewAnswer& answer) {
  CJuxDictionary state = CJuxDictionary::FromValue(input.state);
  if (const HRESULT cleared = state.ClearEntry("sys_warnings"); FAILED(cleared)) return cleared;
  CJuxDictionary request = CJuxDictionary::FromValue(input.view_scope);
  if (const HRESULT written = WriteBranchContext(result, request); FAILED(written)) {
    return written;
  }
  answer.next = result.code.ToInteger();
  CJuxDictionary scope = CJuxDictionary::FromValue(input.scope);
  return StoreListSelection(result, scope, false);
}

// 5003 "UPDATECM": the client's "cm" argument, 0 when it is no number.
HRESULT StoreClientCm(APPControl& adapter, const ViewReadInput& input) {
  WytGuiBase::AnsiStr text;
  if (const HRESULT read = adapter.GetQueryValue("cm", &text); FAILED(read)) return read;
  const std::string_view chars = text.View();
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), number);
  if (error != std::errc() || end != chars.data() + chars.size()) number = 0;
  return CJuxDictionary::FromValue(input.state)
      .SetEntry("cm", One(JuxLib::CJuxInteger::FromInt64(number)));
}

// 5008: help on or off for the thread's running engine state.
HRESULT ToggleHelp(APPControl& adapter) {
  EngineState* state = GetEngineStateCache()->top;
  CZIRKControl* control = adapter.GetControl();
  if (state == nullptr || control == nullptr) return E_UNEXPECTED;
  const bool on = !control->IsHelp();
  const CJuxValue flag = on ? CJuxValue(JuxLib::CJuxBoolean::FromBool(true)) : CJuxValue();
  const HRESULT written =
      CJuxDictionary::FromValue(state->GetStateDictionary()).SetEntry("sys_help", One(flag));
  if (SUCCEEDED(written)) control->SetHelp(on);
  return written;
}

// 5011: the tenant when the fourth value holds one, then the role once;
// an engine error without the three values of the role.
HRESULT CallRoleAction(const CallRecord& record, const ViewResult& result, ViewAnswer& answer) {
  const JuxLib::CJuxValueArray values = JuxLib::CJuxValueArray::FromValue(result.branch_value);
  const auto value = [&values](std::uint32_t i) {
    return i < values.GetCount() ? values[i] : CJuxValue();
  };
  if (values.GetCount() < 3) return ReportEngineErrorText("the action call needs three values");
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  if (JuxLib::HasValue(value(3))) {
    if (const HRESULT set = ObjectCallAction_SetTenant(user, record.transaction, value(3));
        FAILED(set)) {
      return set;
    }
  }
  answer.status =
      ObjectCallAction_SetRole(user, record.transaction, value(0), value(1), value(2)).GetStatus();
  answer.next = kCommandUpdateCm;
  return S_OK;
}

// The transaction scope a zoom command opens, commits or aborts.
HRESULT MoveZoomScope(const CallRecord& record, const ViewReadInput& input, std::int64_t code) {
  JuxLib::CJuxTransaction transaction = record.transaction;
  const CJuxDictionary state = CJuxDictionary::FromValue(input.state);
  switch (code) {
    case kCommandZoomInNested:
      return OpenTransactionScope(transaction, false, false);
    case kCommandZoomBackCommit:
      return CommitTransactionScope(transaction, state, false, record.adapter, false);
    case kCommandZoomBackAbort:
      return AbortTransactionScope(transaction, state, false, false);
    default:
      return S_OK;
  }
}

HRESULT RunZoomCommand(const CallRecord& record, const ViewReadInput& input,
                       const ViewResult& result, ViewAnswer& answer) {
  CJuxDictionary scope = CJuxDictionary::FromValue(input.scope);
  if (const HRESULT moved = ApplyZoomCommand(result, scope); FAILED(moved)) return moved;
  const HRESULT scoped = MoveZoomScope(record, input, result.code.ToInteger());
  answer.status = static_cast<std::int32_t>(scoped);
  if (FAILED(scoped)) return scoped;
  ViewCallInput call{input.state, input.scope, input.index_path, input.overlay_path};
  if (const HRESULT shown = GenerateView(record, call); FAILED(shown)) return shown;
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrEndOfApplication());
}

// 5002 and 5020: the item the focus names lets its control name the
// application that creates or searches, which the request then carries as
// "sys_application"; a list creation closes the zoom list first.
HRESULT ZoomForCreation(ViewProcessContext& context, AppView& view, const ViewReadInput& input,
                        const ViewResult& result, ViewAnswer& answer) {
  const std::string_view command = CommandText(result);
  CJuxDictionary scope = CJuxDictionary::FromValue(input.scope);
  const bool creates = command == "ADD" || command == "DO_CREATE" || command == "DO_SEARCH" ||
                       command == "DO_SEARCH_QUERY";
  if (creates && scope.HasEntry("sys_zoomlist")) {
    if (const HRESULT cleared = scope.ClearEntry("sys_zoomlist"); FAILED(cleared)) return cleared;
  }
  if (context.zoom != nullptr) context.zoom->read_position = 0;
  CJuxValue application;
  const HRESULT zoomed = ZoomIntoItem(view, context, result, application);
  answer.status = static_cast<std::int32_t>(zoomed);
  if (FAILED(zoomed) || !JuxLib::HasValue(application)) return zoomed;
  return CJuxDictionary::FromValue(input.view_scope).SetEntry("sys_application", One(application));
}

HRESULT RunCommand(const CallRecord& record, const ViewReadInput& input, ViewResult& result,
                   const JuxLib::CJuxValueArray& branches, ViewAnswer& answer) {
  const std::int64_t code = result.code.ToInteger();
  const char* chars = JuxLib::CJuxString::GetChars(result.command);
  const std::string_view command = chars == nullptr ? std::string_view() : chars;
  if (IsZoomCommand(code)) return RunZoomCommand(record, input, result, answer);
  switch (code) {
    case kCommandUpdateCm:
      return command == "UPDATECM" ? StoreClientCm(*record.adapter, input) : S_OK;
    case kCommandToggleHelp:
      return ToggleHelp(*record.adapter);
    case kCommandCallAction:
      return CallRoleAction(record, result, answer);
    case kCommandNextZoomRow:
    case kCommandPreviousZoomRow:
      return AdvanceZoomRow(input.scope, result.command, code == kCommandNextZoomRow);
    case kCommandKeepViewB:
      result.keep_view_flag_b = true;
      return S_OK;
    case kCommandKeepViewA:
      result.keep_view_flag_a = true;
      return S_OK;
    default:
      answer.branches = branches;
      return S_OK;
  }
}

// The commands after which a search view's query stays with the step: a
// list creation, a cm update and an item event show the view again.
bool KeepsQuery(std::int64_t code) {
  return code == kCommandCreateInList || code == kCommandUpdateCm || code == kCommandItemEvent ||
         code == kCommandCreateWithText;
}

HRESULT KeepQueryInScope(const ViewReadInput& input) {
  const CJuxDictionary request = CJuxDictionary::FromValue(input.view_scope);
  if (!request.HasEntry("sys_query")) return S_OK;
  return CJuxDictionary::FromValue(input.scope)
      .SetEntry("sys_query", request.GetEntry("sys_query"));
}

}  // namespace

HRESULT ReadViewResults(const CallRecord& record, const ViewReadInput& input, ViewResult& result,
                        ViewAnswer& answer) {
  TimedEvent timed = TimeEngineOperation<kEventReadViewResults>();
  timed.Begin();
  answer.status = 0;
  if (record.adapter == nullptr) return E_POINTER;
  for (const CJuxValue* dictionary : {&input.state, &input.scope}) {
    if (dictionary->GetTag() == JuxLib::JuxTag::kStatus) return dictionary->GetResult();
  }
  ViewProcessContext context = MakeReadContext(record, input);
  ZoomRecord zoom;
  if (const HRESULT loaded = LoadZoomState(context, zoom, input.scope); FAILED(loaded)) {
    return loaded;
  }
  JuxLib::CJuxValueArray branches;
  if (const HRESULT ordered = OrderedViewBranches(record.transaction, record.view, branches);
      FAILED(ordered)) {
    return ordered;
  }
  CacheAppViewGuard* view = nullptr;
  if (const HRESULT found = FindReadView(record, context, view); FAILED(found)) return found;
  ReaderFlags flags;
  if (const HRESULT read = ReadValues(context, branches, result, flags); FAILED(read)) {
    return read;
  }
  const bool row_without_path = context.query_mode != 0 && result.branch_index.GetValueCount() == 0;
  CJuxDictionary state = CJuxDictionary::FromValue(input.state);
  const ReadJudgement judged = JudgeReadErrors(context.read_errors, state, context.query_mode,
                                               row_without_path, context.force_warnings);
  HRESULT status = judged.status;
  if (SUCCEEDED(status) && judged.clean) status = FinishCleanRead(input, result, answer);
  if (judged.show_again) return ShowViewAgain(record, context, *view, status);
  if (FAILED(status)) return status;
  const std::int64_t code = result.code.ToInteger();
  if (code == kCommandCreateInList || code == kCommandCreateWithText) {
    if (const HRESULT zoomed = ZoomForCreation(context, *view, input, result, answer);
        FAILED(zoomed)) {
      return zoomed;
    }
  }
  const HRESULT ran = RunCommand(record, input, result, branches, answer);
  if (FAILED(ran) || !view->search_view || !KeepsQuery(code)) return ran;
  return KeepQueryInScope(input);
}
