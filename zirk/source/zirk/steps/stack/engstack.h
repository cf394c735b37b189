// The engine stack: one frame of the step interpreter per running step. A
// run begins with a root frame below its engine state (or the record of a
// use case); each step of a step list runs in a child frame that shares the
// run's request, transaction, object and global dictionary and takes its
// own place in the index path.
//
//   EngineStack root(state, call_kind, transaction, &adapter, object, path,
//                    global, 0, 0, global, enter_kind);
//   HRESULT hr = root.Process(application, JuxLib::CJuxValue(), continuation);
//
// Frames live on the machine stack and nest strictly; while a frame lives it
// is the current frame of its context's slot.
//
// Steps enter in a kind (attach resumes where the application waited for the
// user, guided by the index path; execute runs from the start) and leave
// with a continuation, which every enclosing step list obeys.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>

class APPControl;
class CZIRKControl;
class EngineStack;

// Enter kinds: attach re-enters a running step path after a page went to the
// browser and came back; execute starts a step.
enum StepMode : std::int64_t {
  kStepAttach = 1,
  kStepExecute = 2,
};

// Continuations: detach (the application waits for the user; every
// enclosing step keeps its place), stop (the application ends), return (the
// enclosing step list runs the same step again), to next.
enum LeaveCode : std::int64_t {
  kLeaveDetach = 1,
  kLeaveStop = 2,
  kLeaveReturn = 3,
  kLeaveToNext = 4,
};

// The two modes of the try handler: TRANSACTION runs its steps in a scope of
// their own.
enum class TryMode { kTry, kTransaction };

// Sets entry `depth` of the integer list `indexPath` to `index`: a longer
// path is first cut behind it, a path of exactly `depth` entries grows by
// it. A shorter path is inconsistent: the engine error "Cannot set
// inconsistenten index: count %ld pathdepth %ld index %ld".
[[nodiscard]] HRESULT SetPathIndex(JuxLib::CJuxValue& index_path, std::uint32_t depth,
                                   std::int64_t index);

// The index path as the step trace shows it: each index "%02ld", behind "."
// while its position is below `pathDepth` and "/" from there on (nothing
// before the first): 3, 0, 12 at depth 2 is "03.00/12".
std::string IndexPathText(const JuxLib::CJuxValue& index_path, std::uint32_t path_depth);

// Whether the application's component object (JUX.1.1.1.144) is in the
// traced state 10 (JUX.1.1.1.10294).
bool IsTracedApplication(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxObject& application);

// The head that an engine state and every frame share, so that a frame's
// parent may be either. Each current-step word holds its value only while
// the step that set it runs.
class EngineContext {
 public:
  // `currentFrame` names the innermost frame of the run.
  EngineContext(EngineStack** current_frame, EngineContext* parent)
      : current_frame_(current_frame), parent_(parent) {}
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  EngineContext* GetParent() const { return parent_; }
  EngineStack** GetCurrentFrameSlot() const { return current_frame_; }

  // The application this context or its nearest parent runs; blank when
  // none does.
  JuxLib::CJuxObject FindApplication() const;
  // The context object of an expression: the running application or, in
  // the first context that runs none, its view step; blank when none does.
  JuxLib::CJuxObject FindRecordedStep() const;

  // The value of the running call-application step.
  JuxLib::CJuxValue call_value;
  // The running control-flow step.
  JuxLib::CJuxObject current_step;
  JuxLib::CJuxObject current_application;
  JuxLib::CJuxObject current_view;
  JuxLib::CJuxValue current_branch;
  // The dictionary of the running call-application step.
  JuxLib::CJuxValue call_dictionary;

 private:
  EngineStack** const current_frame_;
  EngineContext* const parent_;
};

// One node of a frame's chain of running step objects; links itself at the
// head of the chain while it lives.
class StepObjectLink {
 public:
  StepObjectLink(EngineStack& frame, const JuxLib::CJuxObject& object);
  ~StepObjectLink();
  StepObjectLink(const StepObjectLink&) = delete;
  StepObjectLink& operator=(const StepObjectLink&) = delete;

  const StepObjectLink* GetPrevious() const { return previous_; }
  const JuxLib::CJuxObject& GetObject() const { return object_; }

 private:
  EngineStack& frame_;
  const StepObjectLink* const previous_;
  const JuxLib::CJuxObject object_;
};

class EngineStack : public EngineContext {
 public:
  // A root frame without a parent context, current in `*owner` (when given)
  // while it lives: path and scope depth 0, the global dictionary as its
  // scope dictionary, no enter kind. `control` may be null (no request).
  EngineStack(EngineStack** owner, HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
              APPControl* control, const JuxLib::CJuxObject& object,
              const JuxLib::CJuxValue& index_path, const JuxLib::CJuxValue& global_dictionary);
  // The root frame of a run below `parent` (an engine state, or the record
  // of a use case), current in its slot while it lives. The overlay path
  // comes from the global dictionary's "sys_overlaypath".
  EngineStack(EngineContext& parent, HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
              APPControl* control, const JuxLib::CJuxObject& object,
              const JuxLib::CJuxValue& index_path, const JuxLib::CJuxValue& global_dictionary,
              std::uint32_t path_depth, std::uint32_t scope_depth,
              const JuxLib::CJuxValue& scope_dictionary, const JuxLib::CJuxValue& enter_kind);
  // A child frame of `parent`: call kind, transaction, request, object,
  // global dictionary, overlay path, scope depth and nesting counter are the
  // parent's; the index path, path depth, scope dictionary and enter kind
  // are the given ones. Under a request the scope dictionary's objects show
  // their versions (CZIRKControl::ApplyVersionEntries).
  EngineStack(EngineStack& parent, const JuxLib::CJuxValue& index_path, std::uint32_t path_depth,
              const JuxLib::CJuxValue& scope_dictionary, const JuxLib::CJuxValue& enter_kind);
  // The frame that was current before becomes current again.
  ~EngineStack();

  // The frame that was current before this one; null for the first of its
  // slot.
  EngineStack* GetPreviousFrame() const { return previous_; }
  // The request's control; null without a request.
  CZIRKControl* GetControl() const;
  // Whether the request traces its steps.
  bool IsStepTrace() const;

  // ---- Running steps (steps/stack/engstack.cpp, steps/stack/stepsequence.cpp)

  // Runs one step: `step` is the step object (unset: the text of `entry`, a
  // step aggregate, runs as an expression step). The engine's step classes
  // and step objects run their handler here, any other step its class's
  // kernel step method (JUX.1.1001.1.32451). `continuation` is read and
  // written.
  [[nodiscard]] HRESULT Process(const JuxLib::CJuxValue& step, const JuxLib::CJuxValue& entry,
                                JuxLib::CJuxValue& continuation);

  // Runs a list of step aggregates, each in a child frame at `pathDepth` + 1,
  // from index 0 (execute) or from the index the path holds at `pathDepth`
  // (attach). Every step is counted against the request's step limit and its
  // nesting checked first. A child that returns runs again; one that
  // detaches or stops ends the list and hands its continuation to the
  // caller's; a failure ends the list with that failure.
  [[nodiscard]] HRESULT ProcessSteps(const JuxLib::CJuxValue& steps,
                                     const JuxLib::CJuxValue& index_path,
                                     const JuxLib::CJuxValue& scope_dictionary,
                                     const JuxLib::CJuxValue& enter_kind,
                                     JuxLib::CJuxValue& continuation, std::uint32_t path_depth);

  // ---- Applications (steps/stack/applicationrun.cpp)

  // Runs `application` as a step of this frame one scope deeper: the scope
  // dictionary of that depth (fresh on execute) gets the arguments, the
  // positional `argumentText` «(a, b)» or the dictionary `namedArguments`.
  [[nodiscard]] HRESULT ProcessApplicationStep(const JuxLib::CJuxObject& application,
                                               const char* argument_text,
                                               const JuxLib::CJuxValue& named_arguments,
                                               JuxLib::CJuxValue& continuation);
  // The body of every application run: the history, the start and end
  // notifications of the context object, argument binding into `scope` (with
  // `bind`), the body (its expression, else its step list), the copy back of
  // by-reference arguments and, with `reset`, an emptied scope.
  [[nodiscard]] HRESULT ProcessApplication(
      const JuxLib::CJuxObject& application, const JuxLib::CJuxValue& index_path,
      const JuxLib::CJuxValue& scope, const JuxLib::CJuxValue& enter_kind,
      JuxLib::CJuxValue& continuation, std::uint32_t path_depth, const char* argument_text,
      const JuxLib::CJuxValue& arguments, bool bind, bool reset);
  // Runs the kernel expression that `holder` keeps in `attribute` as an
  // expression application of this frame, `chainObject` on the step chain.
  [[nodiscard]] HRESULT EvaluateStepObjectExpression(
      const JuxLib::CJuxObject& chain_object, const JuxLib::CJuxObject& holder,
      const JuxLib::CJuxObject& attribute, const JuxLib::CJuxValue& index_path,
      const JuxLib::CJuxValue& scope, const JuxLib::CJuxValue& enter_kind,
      JuxLib::CJuxValue& continuation, std::uint32_t path_depth);
  [[nodiscard]] HRESULT EvaluateStepAggregateExpression(
      const JuxLib::CJuxObject& chain_object, const JuxLib::CJuxAggregate& holder,
      const JuxLib::CJuxObject& attribute, const JuxLib::CJuxValue& index_path,
      const JuxLib::CJuxValue& scope, const JuxLib::CJuxValue& enter_kind,
      JuxLib::CJuxValue& continuation, std::uint32_t path_depth);
  // Calls the method of the frame's object that implements the action
  // `action` with the eleven step parameters; its continuation comes back.
  [[nodiscard]] HRESULT ProcessApplicationAction(const JuxLib::CJuxObject& action,
                                                 const JuxLib::CJuxValue& entry,
                                                 JuxLib::CJuxValue& continuation);

  // ---- Application view steps (steps/stack/viewsteps.cpp, steps/stack/branchsteps.cpp)

  // Runs the view step `view` in two phases, the phase kept in the index
  // path at the frame's path depth: phase 0 its own preparation (expression
  // text, else content, else step list; the skip error JUX.1.1.1.464 ends
  // the step successfully), phase 1 the page (ProcessApplicationViewPage).
  // An attach at phase 2 or beyond ends at once (to next). The expression
  // state stays out of the scope dictionary meanwhile, and the thread's
  // application-view cache is cut to its limit afterwards.
  [[nodiscard]] HRESULT ProcessApplicationView(const JuxLib::CJuxObject& view,
                                               JuxLib::CJuxValue& continuation);
  // Phase 1: on execute the view is shown and waits for the user (detach),
  // in a transaction scope of its own when it names a transaction; on
  // attach the answer is read (or, when the index path goes deeper, was
  // read by an earlier request) and the chosen branch or command runs
  // (ProcessBranches) in the view's scope dictionary, the next scope depth.
  // The commands 5001, 5024 and 5025 show the view again without a branch;
  // a failing branch of a view that repeats on error shows it again with
  // the error.
  [[nodiscard]] HRESULT ProcessApplicationViewPage(const JuxLib::CJuxObject& view,
                                                   JuxLib::CJuxValue& continuation);
  // Runs what the answer chose, the value at `depth` - 1 of `path`: a branch
  // of `branches` (filled from the view when empty) by its index, its
  // continuation given by its kind, or from 5000 on a command that runs the
  // application "sys_application" of `viewScope` and comes back to the view
  // (return). `showAgain` is set by a branch of kind 7.
  [[nodiscard]] HRESULT ProcessBranches(const JuxLib::CJuxObject& view,
                                        const JuxLib::CJuxValue& path,
                                        const JuxLib::CJuxValue& view_scope,
                                        const JuxLib::CJuxValue& kind,
                                        JuxLib::CJuxValue& continuation, std::uint32_t depth,
                                        JuxLib::CJuxValue& branches, bool& show_again);

  // ---- Application calls, object and script steps (steps/stack/callappstep.cpp,
  // steps/stack/objectsteps.cpp)

  // Runs a call-application step one scope deeper, in a scope dictionary
  // that keeps the call for the next request: the object and the
  // application or action come from `text` («o.CallApplication(app,
  // '(a, b)', class) Portal(pane, page)») or, with `stateDictionary`, from
  // its "zirkexpr_zirkobject" and "zirkexpr_zirkappact", the arguments then
  // from `arguments`. An action runs the application the class-application
  // cache assigns to it under the start class (the object's class by
  // default), between its wrapper applications (wrapperlists.h); an action
  // without one is the object's method, called with the argument text as a
  // statement. A call into a portal detaches at once and runs the
  // application on the next request. A ghost object ends the application
  // (JUX.1.1.1.465).
  [[nodiscard]] HRESULT ProcessAppStep(const JuxLib::CJuxObject& call_object, const char* text,
                                       const JuxLib::CJuxValue& arguments,
                                       const JuxLib::CJuxValue& state_dictionary,
                                       JuxLib::CJuxValue& continuation);
  // Hands a step to its script: calls the script method (JUX.1.1001.1.9874)
  // of `script` with `stepCall`, the step call as an interface value, as
  // parameter 2. The script writes the continuation into the step call
  // itself; `call` is that call, read only for the trace.
  [[nodiscard]] HRESULT ProcessScript(const JuxLib::CJuxObject& script,
                                      const JuxLib::CJuxValue& step_call,
                                      const JuxLib::CJuxMethod& call);
  // The step method of objects that cannot run as steps: always the engine
  // error "do not know how to process object %s", the object described by
  // its class, name, reference and address.
  [[nodiscard]] HRESULT ProcessObjectStep(const JuxLib::CJuxObject& step);

  // ---- Control-flow steps (steps/controlflowsteps.cpp)

  [[nodiscard]] HRESULT ProcessIfStep(const JuxLib::CJuxObject& step,
                                      JuxLib::CJuxValue& continuation);
  [[nodiscard]] HRESULT ProcessWhileStep(const JuxLib::CJuxObject& step,
                                         JuxLib::CJuxValue& continuation);
  [[nodiscard]] HRESULT ProcessTryStep(const JuxLib::CJuxObject& step, TryMode mode,
                                       JuxLib::CJuxValue& continuation);
  [[nodiscard]] HRESULT ProcessAjaxScript(const JuxLib::CJuxObject& step,
                                          JuxLib::CJuxValue& continuation);
  [[nodiscard]] HRESULT ProcessClientAction(const JuxLib::CJuxObject& step,
                                            JuxLib::CJuxValue& continuation);

  // ---- The step trace (level 4096, source "engstack")

  // "ENTER_EXECUTE" or "ENTER_ATTACH ", " M" for a modified and " C" for a
  // cloned transaction, the path depth, the path text, the kind word and the
  // step reference; then "parameters" and the scope dictionary's dump.
  static void TraceEnter(const JuxLib::CJuxValue& enter_kind, const JuxLib::CJuxValue& scope,
                         const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxValue& index_path, std::uint32_t path_depth,
                         const char* kind_word, const char* reference);
  // "LEAVE_DETACH ", "LEAVE_STOP   ", "LEAVE_RETURN ", "LEAVE_TONEXT " or
  // "LEAVE_???    " with " M" and " C"; but for detach "parameters" and the
  // dump follow.
  static void TraceLeave(const JuxLib::CJuxValue& continuation, const JuxLib::CJuxValue& scope,
                         const JuxLib::CJuxTransaction& transaction);
  // The two lines for a step of this frame, written only while the request
  // traces its steps; the leave line only for a step that succeeded.
  void TraceEnterStep(const char* kind_word, const JuxLib::CJuxObject& step) const;
  void TraceLeaveStep(HRESULT result, const JuxLib::CJuxValue& continuation) const;

  // Adds the objects to delete of the transaction (engine variables 9 and
  // 7) to "sys_objectstodelete" of the global dictionary, each object once.
  [[nodiscard]] HRESULT MergeObjectsToDelete();

  // ---- The overlay path (steps/stack/overlayindex.cpp)
  // Adds the path depth `index` at which an overlay application starts: a
  // depth already listed, or not beyond the last one, changes nothing; it is
  // appended while the path is as long as the state's "sys_overlaypath",
  // else it replaces the last entry. The code of a path that cannot be read
  // or edited, which leaves it as it was.
  [[nodiscard]] HRESULT AddOverlayIndex(std::int64_t index);

  // ---- Breadcrumb and portal page (steps/stack/restorebreadcrumb.cpp,
  // steps/stack/callportalpage.cpp)
  // Gives the transaction its breadcrumb entries again (engine variable
  // 10) from the state's "bc" text when it has none: the kernel action
  // JUX.1.1001.1.156523 makes them. Its result is ignored; S_OK.
  [[nodiscard]] HRESULT RestoreBreadcrumb();
  // Leaves the step path at this frame for a portal: the index path cut to
  // the path depth and the scopes to the scope depth are recorded on the
  // request control as the switch context (with `application` and the
  // transaction), and the switch page of `portal_page` is written
  // (GeneratePortalSwitch with `first` and `second`). E_POINTER without a
  // request control.
  [[nodiscard]] HRESULT CallPortalPage(const JuxLib::CJuxObject& application,
                                       const JuxLib::CJuxObject& portal_page,
                                       const JuxLib::CJuxValue& first,
                                       const JuxLib::CJuxValue& second);

  // ---- The frame's values, read and written by the interpreter.
  HRESULT call_kind = S_OK;
  JuxLib::CJuxTransaction transaction;
  APPControl* control = nullptr;
  JuxLib::CJuxObject object;
  // Integer list: the step's place in the application's steps.
  JuxLib::CJuxValue index_path;
  // The run's dictionary: the "sys_" variables, "sys_scopes" and the state
  // of expression applications; it travels with the application's state.
  JuxLib::CJuxValue global_dictionary;
  // Integer list.
  JuxLib::CJuxValue overlay_path;
  // The variables of the running scope.
  JuxLib::CJuxValue scope_dictionary;
  std::uint32_t path_depth = 0;
  std::uint32_t scope_depth = 0;
  // Step levels enclosing the next child of this frame; raised while a
  // child runs.
  std::uint32_t nesting = 0;
  // A StepMode.
  JuxLib::CJuxValue enter_kind;
  // The innermost running step object; each handler links its own.
  const StepObjectLink* step_chain = nullptr;
  // Set only while an expression application evaluates: the step use
  // cases that the expression calls read them.
  JuxLib::CJuxObject current_this_object;
  JuxLib::CJuxValue current_global_dictionary;

 private:
  // Calls `action` on `target` with the eleven step parameters of this
  // frame; only the continuation (parameter 8) is written back.
  [[nodiscard]] HRESULT CallWithStepParameters(const JuxLib::CJuxObject& target,
                                               const JuxLib::CJuxObject& action,
                                               const JuxLib::CJuxValue& entry,
                                               JuxLib::CJuxValue& continuation);

  EngineStack* const previous_;
};
