// What a view's answer chose: EngineStack::ProcessBranches (declared in
// steps/stack/engstack.h), a branch of the view or a command that runs an
// application and comes back to the view.
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/engstacktrace.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "steps/scopes/transactionscope.h"
#include "steps/stack/engstack.h"
#include "steps/stack/stepexecutors.h"
#include "steps/state/parameterdeclarations.h"
#include "steps/state/stepargumentbinding.h"
#include "steps/viewsteps/branchcallcontext.h"
#include "steps/viewsteps/viewlayer.h"
#include "viewcache/branchviewresult.h"
#include "viewcache/listselection.h"
#include "viewcache/zoomstate.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Branch kinds (JUX.1.1001.1.32414), as the continuation they give.
enum BranchKind : std::int64_t {
  // Kinds without a case in KindContinuation go on to the next step, as an overlay does.
  kBranchStop = 0,
  kBranchReturn = 1,
  kBranchOverlay = 4,
  kBranchShowAgain = 7,
  kBranchRequestKind = 8,
};

// Branch options (JUX.1.1001.1.32425).
constexpr std::int64_t kOptionNoScope = 7;
constexpr std::int64_t kOptionPostCommit = 23;

// The request kind a branch of kind 8 gives its request.
constexpr std::int32_t kBranchRequest = 5;

constexpr std::uint8_t kBranchEventLevel =
    EngineEventsInternal::SendingWith(kEventProcessBranch, kSentSingle).level;
constexpr std::uint8_t kApplicationEventLevel =
    EngineEventsInternal::SendingWith(kEventBranchApplication, kSentSingle).level;

CJuxValue Code(std::int64_t code) { return JuxLib::CJuxEnum::FromInt64(code); }

// The result code alone cannot tell a skip from another failure, so the error object kept for that
// code must match as well.
bool IsKernelError(HRESULT result, const CJuxObject& error) {
  return FAILED(result) && JuxLib::CJuxResult::GetError(result) == error;
}

bool HasOption(const CJuxAggregate& branch, std::int64_t option) {
  const JuxLib::CJuxValueArray options = AggregateGetEnumList_branchoptions(branch);
  for (std::uint32_t i = 0; i < options.GetCount(); ++i) {
    if (options[i].ToInteger() == option) return true;
  }
  return false;
}

// The caption of a branch: the name of its object, else its own text.
std::string BranchCaption(const CJuxAggregate& branch, const JuxLib::CJuxTransaction& transaction) {
  const CJuxObject object = AggregateGetObject_captionobject(branch);
  // An object whose name is empty does not count: the branch's own text is used then too.
  if (JuxLib::HasValue(object)) {
    std::string name = object.GetName(transaction).GetChars();
    if (!name.empty()) return name;
  }
  return branch.GetStr(transaction, *JuxRef_objcaption()).GetChars();
}

// The continuation a branch of `kind` gives.
std::int64_t KindContinuation(std::int64_t kind) {
  // Kind 7 gives kLeaveReturn, while kind 4 or an unlisted number gives kLeaveToNext. Kind 8 does
  // not get here, because GiveContinuation returns before it asks.
  switch (kind) {
    case kBranchStop:
      return kLeaveStop;
    case kBranchReturn:
    case kBranchShowAgain:
      return kLeaveReturn;
    default:
      return kLeaveToNext;
  }
}

// What a branch and a command share: the frame, the view, the index path,
// the view's scope dictionary, the enter kind, the continuation and the
// branch's path depth.
class BranchCall {
 public:
  // The frame and the continuation are held by reference, so the object must not outlive the
  // ProcessBranches call that creates it. The trace flag is read once, so the enter and leave
  // traces of one run agree.
  BranchCall(EngineStack& frame, const CJuxObject& view, const CJuxValue& path,
             const CJuxValue& view_scope, const CJuxValue& kind, CJuxValue& continuation,
             std::uint32_t depth)
      : frame_(frame),
        view_(view),
        path_(path),
        view_scope_(CJuxDictionary::FromValue(view_scope)),
        kind_(kind),
        continuation_(continuation),
        depth_(depth),
        trace_(frame.IsStepTrace()) {}

 protected:
  CJuxDictionary State() const { return CJuxDictionary::FromValue(frame_.global_dictionary); }
  CallRecord Record() const { return CallRecord::ForFrame(frame_, view_); }

  EngineStack& frame_;
  const CJuxObject view_;
  const CJuxValue path_;
  CJuxDictionary view_scope_;
  const CJuxValue kind_;
  CJuxValue& continuation_;
  const std::uint32_t depth_;
  const bool trace_;
};

// One run of a branch of the view.
class BranchRun : private BranchCall {
 public:
  using BranchCall::BranchCall;

  // Collects the branches only when the caller's list is empty and leaves them in that list, so a
  // caller that passes it again saves the second collection. The order is fixed: prepare, give the
  // continuation, run the body, close the transaction scope, then complete the branch. The later
  // steps read the continuation that the body left behind.
  HRESULT Run(std::int64_t index, CJuxValue& branches, bool& show_again) {
    if (JuxLib::IsEmptyValueList(branches)) {
      const ViewCallInput input{.values = frame_.global_dictionary,
                                .variables = frame_.scope_dictionary,
                                .index_path = path_,
                                .overlay_path = frame_.overlay_path};
      if (const HRESULT collected = GetViewLayer().CollectViewValues(Record(), input, branches);
          FAILED(collected)) {
        return collected;
      }
    }
    const std::uint32_t count = JuxLib::IsEmptyValueList(branches) ? 0 : branches.GetValueCount();
    // The index counts from zero, so index 3 in a list of 3 gives an empty aggregate and ends in
    // the error below. An element in range that has no value ends there too.
    const CJuxAggregate branch = index < count ? CJuxAggregate::FromValue(JuxLib::GetListElement(
                                                     branches, static_cast<std::uint32_t>(index)))
                                               : CJuxAggregate();
    if (!JuxLib::HasValue(branch)) {
      return ReportEngineErrorText(
          fmt::format("branch index is invalid: index {}, count {}", index, count).c_str());
    }
    frame_.current_branch = branch;
    const std::string caption = BranchCaption(branch, frame_.transaction);
    if (!caption.empty()) {
      GetEngineTelemetryModule().SendText(kEventProcessBranch, kBranchEventLevel, kTelemetrySingle,
                                          caption.c_str());
    }
    HRESULT result = Prepare(branch);
    if (FAILED(result)) return result;

    const CJuxValue parameters = branch.GetAttribute(*JuxRef_parameters());
    const std::string reference = std::to_string(index);
    if (JuxLib::CJuxRuntime::IsDebugMode()) {
      TraceEngineStackAttach(parameters, frame_.transaction,
                             static_cast<std::uint32_t>(kind_.ToInteger()), view_scope_,
                             reference.c_str());
    }
    if (trace_) {
      EngineStack::TraceEnter(kind_, view_scope_, frame_.transaction, path_, depth_, "BRANCHES",
                              reference.c_str());
    }
    // The continuation is set before the body because the body gets it by reference and may
    // replace it, for instance with a detach. If setting it fails, the body is skipped, but an
    // open scope is still closed, with an abort.
    result = GiveContinuation(AggregateGetEnum_branchkind(branch).ToInteger(), show_again);
    if (SUCCEEDED(result)) result = RunBody(branch);
    if (scoped_) result = CloseScope(result);

    // A skipped branch is completed like one that succeeded.
    const HRESULT skipped = IsKernelError(result, *JuxRef_ErrSkipView()) ? result : S_OK;
    if (FAILED(skipped)) result = S_OK;
    if (FAILED(result)) return result;
    if (JuxLib::CJuxRuntime::IsDebugMode()) {
      TraceEngineStackDetach(parameters, frame_.transaction,
                             static_cast<std::uint32_t>(continuation_.ToInteger()), view_scope_,
                             reference.c_str(), result);
    }
    if (trace_) EngineStack::TraceLeave(continuation_, view_scope_, frame_.transaction);
    result = Complete();
    // A failure to complete the branch takes precedence over the skip.
    return FAILED(result) ? result : skipped;
  }

 private:
  // The branch's transaction scope and post-commit mark, and on execute its
  // parameters bound into the view's scope.
  HRESULT Prepare(const CJuxAggregate& branch) {
    // Worked out for an attach as well as for an execute: a resumed branch does not open a scope
    // here, but CloseScope must still end the one its execute left open.
    scoped_ = ObjectGetBoolean_viewrepeatonerror(view_, frame_.transaction).ToBoolean() &&
              !HasOption(branch, kOptionNoScope);
    CZIRKControl* request = frame_.GetControl();
    if (request != nullptr && HasOption(branch, kOptionPostCommit))
      request->MarkPostCommitApplication();
    declarations_.LoadForBranch(branch, frame_, false);
    // The scope and the arguments belong to the first entry. Binding again on an attach would
    // overwrite values that the steps have changed since.
    if (kind_.ToInteger() != kStepExecute) return S_OK;
    if (scoped_) {
      // A view inside a zoom level already has a scope open, which CloseScope reopens after each
      // committed branch. It is committed first, so the branch's own scope does not nest in it.
      if (HasZoomLevel(frame_.scope_dictionary)) {
        if (const HRESULT committed =
                CommitTransactionScope(frame_.transaction, State(), trace_, frame_.control, false);
            FAILED(committed)) {
          return committed;
        }
      }
      if (const HRESULT opened = OpenTransactionScope(frame_.transaction, trace_, false);
          FAILED(opened)) {
        return opened;
      }
    }
    return BindStepArguments(frame_.transaction, frame_.scope_dictionary, view_scope_,
                             declarations_, nullptr, nullptr);
  }

  HRESULT GiveContinuation(std::int64_t kind, bool& show_again) {
    switch (kind) {
      case kBranchOverlay:
        if (const HRESULT added = frame_.AddOverlayIndex(depth_); FAILED(added)) return added;
        break;
      case kBranchShowAgain:
        // The flag is only raised here and never cleared, so the caller must set it to false
        // before the call.
        show_again = true;
        break;
      case kBranchRequestKind:
        // Returns without touching the continuation, so the caller's value stands when the body
        // starts. Without a control there is no request to mark, and the branch goes on.
        return frame_.control != nullptr
                   ? frame_.control->SetRequestKind(
                         static_cast<CZIRKControl::ResponseKind>(kBranchRequest))
                   : S_OK;
      default:
        break;
    }
    continuation_ = Code(KindContinuation(kind));
    return S_OK;
  }

  // The branch's expression text, else its expression content, else its
  // step list.
  HRESULT RunBody(const CJuxAggregate& branch) {
    // Only the first body found is run. An empty text counts as none, and the step list is the
    // fallback even when the branch has neither expression.
    if (!std::string_view(branch.GetStr(frame_.transaction, *JuxRef_bodyexpression()).GetChars())
             .empty()) {
      return frame_.EvaluateStepAggregateExpression(view_, branch, *JuxRef_bodyexpression(), path_,
                                                    view_scope_, kind_, continuation_, depth_);
    }
    if (branch.HasAttributeValue(*JuxRef_bodycontent())) {
      return frame_.EvaluateStepAggregateExpression(view_, branch, *JuxRef_bodycontent(), path_,
                                                    view_scope_, kind_, continuation_, depth_);
    }
    return frame_.ProcessSteps(branch.GetAttribute(*JuxRef_steps()), path_, view_scope_, kind_,
                               continuation_, depth_);
  }

  // A branch that waits for the user keeps its scope open; any other ends
  // it, and a view inside a zoom level gets a scope again.
  HRESULT CloseScope(HRESULT result) {
    // Tested before the result: a commit or an abort here would end the transaction that the
    // resumed branch needs. The attach run comes back through this method and closes it then.
    if (continuation_.ToInteger() == kLeaveDetach) return result;
    if (FAILED(result)) {
      // The outcome of the abort is dropped, so the caller sees the error that made the branch
      // fail.
      DropResult("aborting the failed branch's scope",
                 AbortTransactionScope(frame_.transaction, State(), trace_, false));
      return result;
    }
    // Commit first and reopen second, the counterpart of the commit in Prepare. The other way
    // round, the commit would end the scope just opened for the view.
    result = CommitTransactionScope(frame_.transaction, State(), trace_, frame_.control, false);
    if (SUCCEEDED(result) && HasZoomLevel(frame_.scope_dictionary))
      result = OpenTransactionScope(frame_.transaction, trace_, false);
    return result;
  }

  // What follows the branch: a stop empties the view's scope; going on
  // closes the zoom level, copies the by-reference parameters back and
  // empties it.
  HRESULT Complete() {
    // The continuation decides how much is done. With kLeaveDetach nothing is touched, since the
    // attach needs the scope as it is. With kLeaveStop the scope is only emptied. With
    // kLeaveToNext the zoom level is popped, the parameters are copied back and the scope is
    // emptied; kLeaveReturn does the same without the pop. The copy reads the view's scope, so it
    // must come before the reset, and a failed pop or copy leaves the scope filled.
    const std::int64_t code = continuation_.ToInteger();
    if (code == kLeaveDetach) return S_OK;
    if (code != kLeaveStop) {
      HRESULT result = S_OK;
      if (code == kLeaveToNext) result = PopZoomLevel(frame_.scope_dictionary);
      if (SUCCEEDED(result)) {
        result = CopyBackStepArguments(frame_.scope_dictionary, view_scope_, declarations_, nullptr,
                                       nullptr);
      }
      if (FAILED(result)) return result;
    }
    view_scope_.Reset();
    return S_OK;
  }

  // Loaded by Prepare for each enter kind, because a branch resumed by an attach also copies its
  // parameters back in Complete().
  ParameterDeclarations declarations_;
  bool scoped_ = false;
};

// One run of a command: the application the view's scope names, run in a
// transaction scope and call context of its own; the view comes back
// afterwards.
class CommandRun : private BranchCall {
 public:
  using BranchCall::BranchCall;

  // Opens a transaction scope, then a call context, runs the application and takes both down in
  // reverse order. If the view's scope names no application, the transaction scope is still opened
  // and committed, but the call context and the run are left out.
  HRESULT Run(std::int64_t command) {
    const CJuxObject application =
        CJuxObject::FromValue(view_scope_.GetEntryValue("sys_application"));
    const bool valid = JuxLib::HasValue(application);
    const std::string arguments =
        JuxLib::CJuxString::GetChars(view_scope_.GetEntryValue("sys_applicationarguments"));
    if (view_scope_.GetEntryValue("sys_isoverlay").ToBoolean()) {
      if (const HRESULT added = frame_.AddOverlayIndex(depth_); FAILED(added)) return added;
    }
    GetEngineTelemetryModule().SendObjects(kEventBranchApplication, kApplicationEventLevel,
                                           kTelemetrySingle, {application.GetID()});
    // Set before the run so that the view comes back by default; the application gets it by
    // reference and can change it to a detach.
    continuation_ = Code(kLeaveReturn);

    HRESULT result = S_OK;
    // An attach goes on in the transaction scope and call context that its execute left open, so
    // neither is opened again.
    if (kind_.ToInteger() == kStepExecute) {
      result = OpenTransactionScope(frame_.transaction, trace_, false);
      if (SUCCEEDED(result) && valid)
        result = EnterBranchCallContext(frame_.transaction, view_scope_);
    }
    if (SUCCEEDED(result) && valid) {
      result = frame_.ProcessApplication(application, path_, view_scope_, kind_, continuation_,
                                         depth_, arguments.empty() ? nullptr : arguments.c_str(),
                                         CJuxValue(), true, false);
    }
    // The application waits for the user: the scope, the call context and the view's dictionary
    // all stay, because the attach run needs them and takes them down.
    if (continuation_.ToInteger() == kLeaveDetach) return result;
    bool selection_taken = false;
    if (valid) {
      // The call context is left even after a failed run. Its own error counts only if the run
      // succeeded, and it then turns the commit below into an abort.
      const HRESULT left = LeaveBranchCallContext(frame_.transaction, view_scope_, selection_taken);
      if (SUCCEEDED(result)) result = left;
    }
    if (SUCCEEDED(result)) {
      result = CommitTransactionScope(frame_.transaction, State(), trace_, frame_.control, false);
    } else {
      DropResult("aborting the failed command's scope",
                 AbortTransactionScope(frame_.transaction, State(), trace_, false));
    }
    // The view changes only after a successful commit, and an item event brings no view result to
    // apply.
    if (SUCCEEDED(result) && command != kCommandItemEvent) {
      result = ApplyResult(command, selection_taken);
    }
    // Comes last because ApplyResult still reads the view's scope. It also runs after a failure,
    // so the next command does not find this one's entries.
    view_scope_.Reset();
    return result;
  }

 private:
  // The command's view result applied to the view; the selection the
  // application left in the call context is kept for the list first.
  HRESULT ApplyResult(std::int64_t command, bool selection_taken) {
    // Must come before the result is built, since BuildBranchViewResult reads the same view scope
    // that is restored here.
    if (command == kCommandOpenObject) {
      if (const HRESULT restored = RestoreBranchTarget(view_scope_); FAILED(restored)) {
        return restored;
      }
    }
    ViewResult result;
    HRESULT built = BuildBranchViewResult(result, command, view_scope_);
    if (FAILED(built)) return built;
    if (selection_taken) {
      JuxLib::CJuxDictionary state = CJuxDictionary::FromValue(frame_.global_dictionary);
      // Stored in the session state before ApplyViewResult, which is given that same state.
      if (const HRESULT stored = StoreListSelection(result, state, true); FAILED(stored)) {
        return stored;
      }
    }
    return GetViewLayer().ApplyViewResult(Record(), result, frame_.global_dictionary, view_scope_,
                                          frame_.scope_dictionary);
  }
};

}  // namespace

// Picks the branch or the command from the index path and runs it in an object that lives for this
// one call. The branch list and the show-again flag are used by branches only; a command leaves
// both as they were.
HRESULT EngineStack::ProcessBranches(const CJuxObject& view, const CJuxValue& path,
                                     const CJuxValue& view_scope, const CJuxValue& kind,
                                     CJuxValue& continuation, std::uint32_t depth,
                                     CJuxValue& branches, bool& show_again) {
  TimedEvent timed = TimeEngineOperation<kEventProcessBranches>();
  timed.BeginObjects({view.GetID()});
  const std::uint32_t count = JuxLib::IsEmptyValueList(path) ? 0 : path.GetValueCount();
  HRESULT result = S_OK;
  // Depth counts from one, so a path of 2 entries serves depths 1 and 2, and depth 3 is an error.
  // Depth 0 must be caught here, because depth - 1 would wrap round to the largest unsigned value.
  if (depth == 0 || count < depth) {
    result = ReportEngineErrorText(
        fmt::format("attach branch index is invalid: pathdepth {}, count {}", depth, count)
            .c_str());
  } else {
    // With the path {4, 1} and depth 2 this reads the 1, the second branch of the view. Numbers
    // from kFirstCommand upwards share the same place in the path but stand for commands.
    const std::int64_t next = JuxLib::GetListElement(path, depth - 1).ToInteger();
    result = next >= kFirstCommand
                 ? CommandRun(*this, view, path, view_scope, kind, continuation, depth).Run(next)
                 : BranchRun(*this, view, path, view_scope, kind, continuation, depth)
                       .Run(next, branches, show_again);
  }
  TraceStepError(result);
  return result;
}
