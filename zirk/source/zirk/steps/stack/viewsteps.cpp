// The application view step and its page phase: EngineStack::
// ProcessApplicationView and ProcessApplicationViewPage (declared in
// steps/stack/engstack.h). The view layer is reached through the thread's
// ViewLayer (steps/viewsteps/viewlayer.h).
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "steps/flow/indexpath.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/scopes/transactionscope.h"
#include "steps/stack/engstack.h"
#include "steps/stack/stepexecutors.h"
#include "steps/state/stepargumentbinding.h"
#include "steps/viewsteps/breadcrumblist.h"
#include "steps/viewsteps/viewlayer.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/cachedviews/viewbranchflags.h"

#include <fmt/format.h>

#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The preparation phase and the page phase; an index from kPhaseCount on
// means the step is done.
constexpr std::int64_t kPreparePhase = 0;
constexpr std::int64_t kPhaseCount = 2;

CJuxValue ViewStepCode(std::int64_t code) { return JuxLib::CJuxEnum::FromInt64(code); }

bool FailedWithError(HRESULT result, const CJuxObject& error) {
  return FAILED(result) && JuxLib::CJuxResult::GetError(result) == error;
}

// Points the frame's current-view field at the view while the step runs.
class CurrentView {
 public:
  CurrentView(EngineStack& frame, const CJuxObject& view) : frame_(frame) {
    frame_.current_view = view;
  }
  ~CurrentView() { frame_.current_view = CJuxObject(); }
  CurrentView(const CurrentView&) = delete;
  CurrentView& operator=(const CurrentView&) = delete;

 private:
  EngineStack& frame_;
};

// Phase 0: the view's expression text, else its expression content, else
// its step list.
HRESULT RunPreparation(EngineStack& frame, const CJuxObject& view, CJuxValue& continuation) {
  const JuxLib::CJuxTransaction& transaction = frame.transaction;
  if (!std::string_view(view.GetStr(transaction, *JuxRef_expressiontext()).GetChars()).empty()) {
    return frame.EvaluateStepObjectExpression(view, view, *JuxRef_expressiontext(),
                                              frame.index_path, frame.scope_dictionary,
                                              frame.enter_kind, continuation, frame.path_depth);
  }
  if (view.HasAttributeValue(transaction, *JuxRef_expressioncontent()).ToBoolean()) {
    return frame.EvaluateStepObjectExpression(view, view, *JuxRef_expressioncontent(),
                                              frame.index_path, frame.scope_dictionary,
                                              frame.enter_kind, continuation, frame.path_depth);
  }
  return frame.ProcessSteps(view.GetAttribute(transaction, *JuxRef_viewsteps()), frame.index_path,
                            frame.scope_dictionary, frame.enter_kind, continuation,
                            frame.path_depth);
}

bool IsShowAgainCommand(std::int64_t next) {
  return next == kCommandFocusRow || next == kCommandKeepViewA || next == kCommandKeepViewB;
}

// One run of the page phase of a view step: what it learned on the way and
// what it must do at the end.
class ViewPage {
 public:
  ViewPage(EngineStack& frame, const CJuxObject& view, CJuxValue& continuation)
      : frame_(frame),
        view_(view),
        continuation_(continuation),
        own_scope_(
            !std::string_view(view.GetStr(frame.transaction, *JuxRef_viewtransaction()).GetChars())
                 .empty()),
        trace_(frame.IsStepTrace()) {
    InitViewResult(result_);
    view_scope_ = NewPrivateDictionary();
  }

  HRESULT Run() {
    HRESULT result = S_OK;
    if (frame_.enter_kind.ToInteger() == kStepExecute) {
      if (own_scope_) result = OpenTransactionScope(frame_.transaction, trace_, false);
      show_ = SUCCEEDED(result);
      return Finish(result);
    }
    result = Attach();
    return Finish(result);
  }

 private:
  // The user answered: the view's scope dictionary of the next scope depth,
  // then the answer read now or by an earlier request, and the branch.
  HRESULT Attach() {
    CJuxDictionary global = CJuxDictionary::FromValue(frame_.global_dictionary);
    const std::uint32_t depth = frame_.scope_depth++;
    HRESULT result = SetScopeDictionary(global, depth, view_scope_, false);
    if (FAILED(result)) return result;
    if (frame_.index_path.GetValueCount() <= frame_.path_depth) {
      result = ReadAnswer();
      if (FAILED(result) || answered_failure_) return result;
    }
    return RunBranch();
  }

  HRESULT ReadAnswer() {
    view_scope_.Reset();
    ViewLayer& layer = GetViewLayer();
    const CallRecord record = Record();
    const ViewReadInput input{frame_.global_dictionary, frame_.scope_dictionary, view_scope_,
                              frame_.index_path, frame_.overlay_path};
    ViewAnswer answer;
    HRESULT result = layer.ReadViewResults(record, input, result_, answer);
    branches_ = answer.branches;
    status_ = answer.status;
    std::uint32_t flags = 0;
    DropResult("reading the view's branch flags", layer.GetViewBranchFlags(record, flags));
    const bool explore = (flags & kExploreBranch) != 0;
    if (SUCCEEDED(result)) {
      result = SetPathIndex(frame_.index_path, frame_.path_depth, answer.next);
      show_again_ = IsShowAgainCommand(answer.next);
    }
    frame_.enter_kind = ViewStepCode(kStepExecute);
    keep_view_ = result_.keep_view;
    if (SUCCEEDED(result)) return result;
    answered_failure_ = true;
    if (FailedWithError(result, *JuxRef_ErrEndOfApplication())) {
      continuation_ = ViewStepCode(kLeaveDetach);
      return S_OK;
    }
    if (FailedWithError(result, *JuxRef_ErrGhostObject()) && !explore) {
      continuation_ = ViewStepCode(kLeaveStop);
      return S_OK;
    }
    return result;
  }

  HRESULT RunBranch() {
    if (status_ < 0) {
      DropResult("rolling back the failed view's scope",
                 AbortTransactionScope(frame_.transaction, State(), trace_, false));
      DropResult("opening the failed view's scope again",
                 OpenTransactionScope(frame_.transaction, trace_, false));
      return status_;
    }
    HRESULT result = S_OK;
    if (!show_again_) {
      result = frame_.ProcessBranches(view_, frame_.index_path, view_scope_, frame_.enter_kind,
                                      continuation_, frame_.path_depth + 1, branches_, show_again_);
    }
    if (SUCCEEDED(result)) return result;
    if (FailedWithError(result, *JuxRef_ErrEndOfApplication())) {
      DropResult("keeping the objects to delete", frame_.MergeObjectsToDelete());
      return result;
    }
    if (!ObjectGetBoolean_viewrepeatonerror(view_, frame_.transaction).ToBoolean()) return result;
    continuation_ = ViewStepCode(kLeaveDetach);
    shown_error_ = !FailedWithError(result, *JuxRef_ErrSkipView());
    show_ = true;
    CZIRKControl* request = frame_.GetControl();
    if (shown_error_ && request != nullptr && request->IsCommitFailed()) {
      show_ = false;
      CJuxValue path = frame_.index_path;
      if (const HRESULT cut = TruncPathIndex(path, frame_.path_depth); FAILED(cut)) return cut;
      CJuxValue page;
      return GetViewLayer().ProcessViewPage(Record(), Input(path), view_scope_, true, false, page);
    }
    return S_OK;
  }

  // Steps 5 to 8 of every run: the show-again check, the view's scope, the
  // page.
  HRESULT Finish(HRESULT result) {
    inplace_edit_ = IsInplaceEditCommand(result_);
    if (show_again_ || keep_view_) {
      show_ = true;
      if (inplace_edit_) continuation_ = ViewStepCode(kLeaveDetach);
    }
    if (own_scope_ && !show_ && continuation_.ToInteger() != kLeaveDetach) {
      const HRESULT closed =
          FAILED(result)
              ? AbortTransactionScope(frame_.transaction, State(), trace_, false)
              : CommitTransactionScope(frame_.transaction, State(), trace_, frame_.control, false);
      if (SUCCEEDED(result)) result = closed;
    }
    if (SUCCEEDED(result) && show_) result = Show();
    frame_.TraceLeaveStep(result, continuation_);
    return result;
  }

  HRESULT Show() {
    CJuxValue path = frame_.index_path;
    HRESULT result = S_OK;
    if (!inplace_edit_) result = CutToView(path);
    if (SUCCEEDED(result)) result = Page(Input(path));
    if (FAILED(result)) {
      if (own_scope_) {
        DropResult("rolling back the scope of the view not shown",
                   AbortTransactionScope(frame_.transaction, State(), trace_, false));
      }
      return result;
    }
    continuation_ = ViewStepCode(kLeaveDetach);
    return S_OK;
  }

  // The index path (a copy), the scope dictionaries and the overlay path
  // cut back to the view.
  HRESULT CutToView(CJuxValue& path) {
    HRESULT result = TruncPathIndex(path, frame_.path_depth);
    CJuxDictionary global = CJuxDictionary::FromValue(frame_.global_dictionary);
    if (SUCCEEDED(result) && global.GetEntryValueCount("sys_scopes") > frame_.scope_depth)
      result = TruncScopeDictionaries(global, frame_.scope_depth);
    if (SUCCEEDED(result))
      result = TrimOverlayPath(frame_.overlay_path, frame_.global_dictionary, frame_.path_depth);
    return result;
  }

  HRESULT Page(const ViewCallInput& input) {
    ViewLayer& layer = GetViewLayer();
    const CallRecord record = Record();
    if (shown_error_) {
      std::uint32_t flags = 0;
      DropResult("reading the view's branch flags", layer.GetViewBranchFlags(record, flags));
      // The error view is shown whether or not the explored changes go.
      if ((flags & kExploreBranch) != 0 && frame_.transaction.IsModified()) {
        DropResult("rolling back the explored changes", AbortRootTransaction(frame_.transaction));
      }
      return layer.GenerateView(record, input);
    }
    CJuxValue page;
    if (show_again_ || keep_view_) {
      // The page answers the posted view's command in place, with the state
      // the command left, so that the page's next event starts from it. A
      // partial answer would save no transaction and drop the one the page
      // holds: it leaves the page's state as it is.
      ViewCallInput posted = input;
      posted.posted = &result_;
      const bool partial = IsPartialAnswer(result_);
      return layer.ProcessViewPage(record, posted, view_scope_, !partial, partial, page);
    }
    CZIRKControl* request = frame_.GetControl();
    if (request != nullptr && (request->CanSkipScriptRefresh(input.index_path) ||
                               request->CanSkipActionRefresh(input.index_path))) {
      return layer.ProcessViewPage(record, input, view_scope_, true, false, page);
    }
    return layer.GenerateView(record, input);
  }

  // The view call's input: the run's state dictionary as the page's
  // values (where the call-application step leaves "sys_isswitchout"), the
  // step's scope dictionary as its variables, `path` and the overlay path.
  ViewCallInput Input(const CJuxValue& path) const {
    return ViewCallInput{.values = frame_.global_dictionary,
                         .variables = frame_.scope_dictionary,
                         .index_path = path,
                         .overlay_path = frame_.overlay_path};
  }
  CallRecord Record() const { return CallRecord::ForFrame(frame_, view_); }

  CJuxDictionary State() const { return CJuxDictionary::FromValue(frame_.global_dictionary); }

  EngineStack& frame_;
  const CJuxObject view_;
  CJuxValue& continuation_;
  const bool own_scope_;
  const bool trace_;
  ViewResult result_;
  CJuxDictionary view_scope_;
  CJuxValue branches_ = JuxLib::CJuxValueArray();
  std::int32_t status_ = 0;
  // The view is to be shown; with the error of its branch.
  bool show_ = false;
  bool shown_error_ = false;
  bool show_again_ = false;
  bool keep_view_ = false;
  bool inplace_edit_ = false;
  // Reading the answer failed: no branch runs.
  bool answered_failure_ = false;
};

}  // namespace

HRESULT EngineStack::ProcessApplicationView(const CJuxObject& view, CJuxValue& continuation) {
  TimedEvent timed = TimeEngineOperation<kEventProcessApplicationView>();
  timed.BeginObjects({view.GetID()});
  TraceEnterStep("APPLVIEW", view);
  const StepObjectLink link(*this, view);
  const StateDictionaryGuard guard(scope_dictionary);
  const CurrentView current(*this, view);

  HRESULT result = S_OK;
  std::int64_t phase = kPreparePhase;
  if (enter_kind.ToInteger() == kStepAttach) {
    const std::uint32_t count = index_path.GetValueCount();
    if (count <= path_depth) {
      result = ReportEngineErrorText(
          fmt::format("attach appview step index is invalid: pathdepth {}, count {}", path_depth,
                      count)
              .c_str());
    } else {
      phase = JuxLib::GetListElement(index_path, path_depth).ToInteger();
    }
  }
  continuation = ViewStepCode(kLeaveToNext);
  while (SUCCEEDED(result) && phase < kPhaseCount) {
    if (enter_kind.ToInteger() == kStepExecute) {
      if (result = SetPathIndex(index_path, path_depth, phase); FAILED(result)) break;
      DropResult("restoring the breadcrumbs", FillBcList(*this));
    }
    ++path_depth;
    if (phase == kPreparePhase) {
      result = RunPreparation(*this, view, continuation);
      if (FailedWithError(result, *JuxRef_ErrSkipView())) {
        --path_depth;
        result = S_OK;
        break;
      }
    } else {
      result = ProcessApplicationViewPage(view, continuation);
    }
    --path_depth;
    const std::int64_t code = continuation.ToInteger();
    if (code == kLeaveDetach || code == kLeaveStop) break;
    enter_kind = ViewStepCode(kStepExecute);
    ++phase;
  }
  GetCacheAppViews()->Trim(GetCacheLimit_AppView());
  TraceStepError(result);
  TraceLeaveStep(result, continuation);
  return result;
}

HRESULT EngineStack::ProcessApplicationViewPage(const CJuxObject& view, CJuxValue& continuation) {
  TraceEnterStep("APPLVIEWV", view);
  const StepObjectLink link(*this, view);
  return ViewPage(*this, view, continuation).Run();
}
