// The call-application step: runs the application that implements an
// action for an object, between the action's wrapper applications, or
// calls the object's method for the action; a call into a portal switches
// the page first and runs the application when the browser comes back.
// What a call needs to resume after a detach is kept in its scope
// dictionary.
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/engineevents.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtools.h"
#include "juxlib/result.h"
#include "language/jse/jseparser.h"
#include "language/jse/threadtransaction.h"
#include "language/texts/callapplicationparser.h"
#include "request/appcontrol.h"
#include "state/classappcache.h"
#include "steps/callapp/enterportal.h"
#include "steps/callapp/usecaselogaction.h"
#include "steps/callapp/wrapperlists.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/stack/engstack.h"
#include "steps/stack/stepexecutors.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <utility>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The kernel's transaction variable that holds the wrapped action.
constexpr std::uint32_t kWrappedActionSlot = 6;
// Values of "sys_portalnext".
constexpr std::int64_t kPortalEntered = 1;
// Stored when the request after the page switch starts the application; each later request finds
// it and resumes that application.
constexpr std::int64_t kPortalRunning = 2;
// The restriction list of the method check: methods only.
constexpr std::int64_t kMethodRestriction = 4;

// Names the two scope entries that hold one wrapper list: the keys and, at the same positions,
// their applications. Prepare writes and ReadBack reads through the same constants, so a changed
// name stays in step on both sides.
struct WrapperKeys {
  const char* keys;
  const char* applications;
};
constexpr WrapperKeys kBefore = {"sys_wrapper_act_pre", "sys_wrapper_app_pre"};
constexpr WrapperKeys kAfter = {"sys_wrapper_act_post", "sys_wrapper_app_post"};

// Sets the entries in order; the first failure ends the writes.
HRESULT SetEntries(CJuxDictionary& dictionary,
                   std::initializer_list<std::pair<const char*, CJuxValue>> entries) {
  // Entries written before a failure stay in the dictionary; nothing is rolled back. An empty list
  // gives S_OK.
  HRESULT hr = S_OK;
  for (auto entry = entries.begin(); SUCCEEDED(hr) && entry != entries.end(); ++entry) {
    hr = dictionary.SetEntry(entry->first, entry->second);
  }
  return hr;
}

std::string TextOf(const CJuxValue& value) {
  return JuxLib::HasValue(value)
             ? JuxLib::CJuxString::GetChars(JuxLib::CJuxString::FromValue(value))
             : std::string();
}

// Serves one request of one call. On execute the members come from Resolve and Prepare, which also
// stores them in the scope; on attach ReadBack fills them from there. A member that a later
// request needs must therefore be written to `call_` as well.
class CallApplication {
 public:
  // `execute_` keeps how the request entered the step. Portal may later turn the frame's enter
  // kind from attach to execute, so the two can differ; code that runs after Portal has to ask the
  // frame.
  CallApplication(EngineStack& frame, const CJuxValue& arguments, CJuxValue& continuation)
      : frame_(frame),
        arguments_(arguments),
        continuation_(continuation),
        execute_(frame.enter_kind.ToInteger() == kStepExecute) {}

  // Each stage runs only while the result is good and `done_` is not set, and Finish ends the call
  // whatever came before it. Prepare belongs to a new call alone, because on attach the scope
  // already holds what it would write.
  HRESULT Run(const char* text, const CJuxValue& expression) {
    TimedEvent timed = TimeEngineOperation<kEventProcessAppStep>();
    timed.BeginText(text);
    // The call's scope takes the depth as it was, and the frame then counts one more. With a depth
    // of 2 the call's scope is number 2 and the frame goes on with 3, which RunWrapped takes for
    // its own scope.
    const std::uint32_t depth = frame_.scope_depth++;
    CJuxDictionary global = CJuxDictionary::FromValue(frame_.global_dictionary);
    // This return passes Finish by: the enter line is not yet traced and the frame's current
    // fields are not yet set, so there is nothing to close.
    if (HRESULT set = SetScopeDictionary(global, depth, call_, execute_); FAILED(set)) return set;
    if (frame_.IsStepTrace()) {
      EngineStack::TraceEnter(frame_.enter_kind, frame_.scope_dictionary, frame_.transaction,
                              frame_.index_path, frame_.path_depth, "CALLAPP",
                              text != nullptr ? text : "");
    }
    TimedEvent use_case = TimeEngineOperation<kEventProcessUseCase>();
    HRESULT result = execute_ ? Resolve(text, expression) : ReadBack();
    // A failed Resolve is announced too, with whatever it had found by then.
    if (execute_) Announce(result);
    use_case.BeginParams({action_.GetID(), frame_.enter_kind.ToInteger()});
    if (SUCCEEDED(result) && execute_) result = Prepare();
    if (SUCCEEDED(result) && !done_ && JuxLib::HasValue(portal_.pane)) result = Portal();
    // `wrapped_` is read only here because Prepare decides it for a new call and ReadBack for a
    // resumed one.
    if (SUCCEEDED(result) && !done_) result = wrapped_ ? RunWrapped() : RunPlain();
    return Finish(result);
  }

 private:
  // The call as the request that detached it left it in its scope.
  HRESULT ReadBack() {
    object_ = CJuxObject::FromValue(call_.GetEntry("sys_object"));
    action_ = CJuxObject::FromValue(call_.GetEntry("sys_action"));
    // While a wrapped call runs, RunWrapped overwrites this entry and "sys_action" with those of
    // the current wrapper. After a detach they can name a wrapper, which is why RunWrapped takes
    // the wrapped pair from the "sys_wrapper_" entries instead.
    application_ = CJuxObject::FromValue(call_.GetEntry("sys_application"));
    argument_text_ = TextOf(call_.GetEntry("sys_applicationarguments"));
    portal_.pane = CJuxObject::FromValue(call_.GetEntry("sys_portalpane"));
    // The index doubles as the mark of a wrapped call: Prepare writes it for no other, and only
    // after the lists were stored.
    wrapped_ = call_.HasEntryValue("sys_wrapper_idx");
    if (!wrapped_) return S_OK;
    HRESULT hr = lists_.before_keys.AssignOrEmpty(call_.GetEntry(kBefore.keys));
    if (SUCCEEDED(hr))
      hr = lists_.before_applications.AssignOrEmpty(call_.GetEntry(kBefore.applications));
    if (SUCCEEDED(hr)) hr = lists_.after_keys.AssignOrEmpty(call_.GetEntry(kAfter.keys));
    if (SUCCEEDED(hr))
      hr = lists_.after_applications.AssignOrEmpty(call_.GetEntry(kAfter.applications));
    return hr;
  }

  // The object, action and application of a new call, from the
  // expression's dictionary or the step text.
  HRESULT Resolve(const char* text, const CJuxValue& expression) {
    CJuxObject start_class;
    // A call given by its dictionary brings no argument text, start class or portal. Those members
    // stay empty, so the object's own class is used and Run does not enter Portal.
    if (JuxLib::HasValue(expression)) {
      const CJuxDictionary given = CJuxDictionary::FromValue(expression);
      object_ = CJuxObject::FromValue(given.GetEntry("zirkexpr_zirkobject"));
      action_ = CJuxObject::FromValue(given.GetEntry("zirkexpr_zirkappact"));
    } else {
      // The text may be null as long as the dictionary is given, so it is checked only on this
      // way.
      if (text == nullptr) return E_POINTER;
      JseParser parser(JseParser::Lent{}, frame_.transaction, frame_.scope_dictionary,
                       frame_.global_dictionary, JseParser::NoValue());
      CallApplicationParts parts;
      if (!parser.BeginKeptParse(text, WalkCallApplication) ||
          !ParseCallApplication(parser, parts)) {
        // The parser holds the error of the failed parse, so its result is returned as it stands.
        return parser.Result();
      }
      object_ = parts.call_object;
      action_ = parts.application;
      argument_text_ = TextOf(parts.arguments);
      start_class = parts.start_class;
      portal_ = {parts.portal_pane, parts.portal_page, parts.init_event, parts.init_event_argument};
    }
    if (JuxTools::IsGhost(frame_.transaction, object_)) {
      return JuxLib::CJuxResult().SetError(*JuxRef_ErrEndOfApplication());
    }
    start_class_ = JuxLib::HasValue(start_class) ? start_class : object_.GetClass();
    // An action that is itself a web application runs directly. This comes before the check of the
    // start class, so such a call needs no class, and the wrapper flag stays empty, so Prepare
    // expands no wrappers for it.
    if (action_.HasClass(*JuxRef_WebApplication()).ToBoolean()) {
      application_ = action_;
      return S_OK;
    }
    // An empty class may carry the failure of getting it; that code goes first, and E_INVALIDARG
    // stands for a class that is merely absent.
    if (!JuxLib::HasValue(start_class_)) {
      return FAILED(start_class_.GetResult()) ? start_class_.GetResult() : E_INVALIDARG;
    }
    // The object's aspect goes before its class: if the aspect yields an application, the class is
    // not asked. Finding none at all is still S_OK, since Prepare then tries the action as a
    // method.
    const CJuxObject aspect = object_.GetAspect();
    if (JuxLib::HasValue(aspect)) LookUpApplication(aspect);
    if (!JuxLib::HasValue(application_)) LookUpApplication(start_class_);
    return S_OK;
  }

  // Sets the application and the wrapper flag together, so the flag belongs to the class looked up
  // last. A class without a cache entry leaves both as they were. A failed lookup does not fail
  // the call: with the application still empty, Resolve goes on to the class and Prepare to the
  // method.
  void LookUpApplication(const CJuxObject& class_object) {
    const ClassAppEntry* entry = GetClassAppCache()->Find(frame_.transaction, class_object);
    if (entry == nullptr) return;
    CJuxValue application;
    DropResult("looking up the class's application",
               entry->Lookup(frame_.transaction, action_, application, &wrapper_flag_));
    application_ = CJuxObject::FromValue(application);
  }

  // The frame's current fields, the use-case events and the history.
  void Announce(HRESULT result) {
    // EngineContext::FindApplication and FindRecordedStep read the current application from
    // contexts further down, so it has to be set before anything runs. Finish empties these four
    // fields again.
    frame_.current_step = action_;
    frame_.call_value = object_;
    frame_.current_application = application_;
    frame_.call_dictionary = call_;
    SendUseCaseLog(SUCCEEDED(result));
    if (frame_.control != nullptr) {
      DropResult(
          "request history: the application call",
          frame_.control->HistorySetApplicationCall(frame_.transaction, action_, false, false));
    }
  }

  // The object's context is asked only while nothing failed, so that the
  // kernel error of a failure stays the thread's.
  void SendUseCaseLog(bool with_context) const {
    CJuxValue context_object, context_type, context_text, category;
    if (with_context && JuxLib::HasValue(object_)) {
      // The log goes without a context the object does not give.
      DropResult("asking the object's use-case context",
                 CallUseCaseLogAction(object_, frame_.transaction, context_object, context_type,
                                      context_text, category));
    }
    GetEngineTelemetryModule().SendParams(
        kEventLogUseCase, kTelemetryLevelRequest, kTelemetrySingle,
        {action_.GetID(), std::int64_t{1}, application_.GetID(), start_class_.GetID(),
         object_.GetID(), CJuxObject::FromValue(context_object).GetID(),
         CJuxObject::FromValue(context_type).GetID(), TextOf(context_text), TextOf(category)});
  }

  // A new call: the wrappers and the scope entries of an application, or
  // the object's own method for the action.
  HRESULT Prepare() {
    if (!JuxLib::HasValue(application_)) return CallMethod();
    // The wrappers are looked up by the start class, even where the application itself came from
    // the aspect.
    if (wrapper_flag_.ToBoolean()) {
      if (HRESULT expanded = ExpandWrappers(frame_.transaction, start_class_, action_, lists_);
          FAILED(expanded)) {
        return expanded;
      }
    }
    // One wrapper on either side is enough. If the expansion gives none, the call is a plain one
    // and gets no index entry, so a later request reads it back as plain too.
    wrapped_ = lists_.before_keys.GetCount() != 0 || lists_.after_keys.GetCount() != 0;
    HRESULT hr = S_OK;
    if (wrapped_) {
      // The application and action get entries of their own here, because "sys_application" and
      // "sys_action" change with each wrapper that runs.
      hr = SetEntries(call_, {{"sys_wrapper_application", CJuxValueArray::FromValue(application_)},
                              {"sys_wrapper_action", CJuxValueArray::FromValue(action_)},
                              {kBefore.keys, lists_.before_keys},
                              {kBefore.applications, lists_.before_applications},
                              {kAfter.keys, lists_.after_keys},
                              {kAfter.applications, lists_.after_applications}});
      if (SUCCEEDED(hr)) {
        // The start index is minus the number of before-wrappers. Two of them give -2, so
        // RunWrapped takes -2 and -1 for the wrappers and reaches the application at 0; without
        // any it starts at 0.
        hr = call_.SetEntryValue("sys_wrapper_idx",
                                 JuxLib::CJuxInteger::FromInt64(
                                     -static_cast<std::int64_t>(lists_.before_keys.GetCount())));
      }
    }
    if (FAILED(hr)) return hr;
    // Plain and wrapped calls both need these entries, since ReadBack rebuilds the call from them
    // after a detach.
    return SetEntries(
        call_, {{"sys_application", CJuxValueArray::FromValue(application_)},
                {"sys_applicationarguments",
                 CJuxValueArray::FromValue(JuxLib::CJuxString::FromCStr(argument_text_.c_str()))},
                {"sys_action", CJuxValueArray::FromValue(action_)},
                {"sys_object", CJuxValueArray::FromValue(object_)}});
  }

  // An action without application: the object's method runs in place of
  // it, with the argument text as a statement on the object.
  HRESULT CallMethod() {
    const CJuxValue restriction =
        CJuxValueArray::FromValue(JuxLib::CJuxInteger::FromInt64(kMethodRestriction));
    // The first CheckMethod takes no transaction argument, so the frame's transaction is made the
    // thread's for it. The scope lasts until the return and so covers the method's run as well.
    const ThreadTransactionScope thread(frame_.transaction);
    if (SUCCEEDED(JuxTools::CheckMethod(object_, action_, restriction))) {
      // Set before the method runs, so that Run starts no application after it, whether it
      // succeeds or fails.
      done_ = true;
      if (argument_text_.empty()) {
        return object_.CallActionEx(frame_.transaction, action_, 0, 0, nullptr);
      }
      return RunMethodStatement();
    }
    if (SUCCEEDED(
            JuxTools::CheckMethod(frame_.transaction, action_, object_, CJuxValue(), false))) {
      // `done_` stays false here on purpose of the flow: Run must still reach RunPlain, which
      // turns this flag into OLE_E_BLANK.
      without_application_ = true;
      return S_OK;
    }
    // Neither check passed: the call ends with success and nothing has run.
    done_ = true;
    return S_OK;
  }

  HRESULT RunMethodStatement() {
    // The statement below calls the method by its simple name, so an action without one cannot be
    // written as a statement and is reported instead.
    const std::string name = JuxLib::CJuxString::GetChars(action_.GetSimpleReference());
    if (name.empty()) {
      return ReportEngineErrorText(fmt::format("cannot call {} \"{}\" ({}) as an application",
                                               action_.GetClass().GetReference().GetChars(),
                                               action_.GetName(frame_.transaction).GetChars(),
                                               action_.GetAddress().GetChars())
                                       .c_str());
    }
    // No parentheses are added, so the argument text has to bring them: address A, name Close and
    // text "(1, 2)" give "A.Close(1, 2)".
    const std::string statement =
        std::string(object_.GetAddress().GetChars()) + "." + name + argument_text_;
    JseParser parser(JseParser::Lent{}, frame_.transaction, call_, frame_.global_dictionary,
                     JseParser::NoValue());
    if (HRESULT ran = parser.RunStatements(statement.c_str()); FAILED(ran)) return ran;
    CJuxDictionary scope = CJuxDictionary::FromValue(frame_.scope_dictionary);
    // The statement ran with the call's scope as its variables, so its results reach the step's
    // scope only by this copy. Prepare branches to the method before it writes its own entries, so
    // those are not carried along. A failed copy leaves the earlier ones in place.
    for (std::uint32_t i = 0; i < call_.GetEntryCount(); ++i) {
      if (HRESULT copied = scope.CopyEntry(call_, call_.GetEntryKey(i).GetChars());
          FAILED(copied)) {
        return copied;
      }
    }
    return S_OK;
  }

  // A call into a portal: the first request switches the page and waits,
  // the next one runs the application from its start, later ones resume it.
  HRESULT Portal() {
    // Over three requests: the first finds neither value, stores 1 and detaches; the second
    // attaches, finds 1, stores 2 and starts the application; the third finds 2 and resumes it.
    const std::int64_t next = call_.GetEntryValue("sys_portalnext").ToInteger();
    if (next == kPortalEntered) {
      if (execute_) {
        return ReportEngineErrorText(
            "Unexpected sequence in call application step via portal (ProcessApplication)");
      }
      // The application has not run yet although the request attaches, so the frame is switched to
      // execute. RunPlain and RunWrapped read the kind from the frame and therefore start it
      // afresh.
      frame_.enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
      return call_.SetEntryValue("sys_portalnext", JuxLib::CJuxInteger::FromInt64(kPortalRunning));
    }
    if (next == kPortalRunning) {
      switched_out_ = true;
      return S_OK;
    }
    // Both are set ahead of the checks, so the error returns below leave with a detach as well.
    done_ = true;
    continuation_ = JuxLib::CJuxEnum::FromInt64(kLeaveDetach);
    if (!execute_) {
      return ReportEngineErrorText(
          "Unexpected sequence in call application step via portal (EnterPortal)");
    }
    if (!JuxLib::HasValue(portal_.page)) {
      return ReportEngineErrorText("Expected portalpage in call application step via portal");
    }
    // Both entries must be stored before the page goes out. Without the pane the next request
    // would not come to Portal at all, and without the state it would be refused as an unexpected
    // sequence.
    HRESULT hr =
        call_.SetEntryValue("sys_portalnext", JuxLib::CJuxInteger::FromInt64(kPortalEntered));
    if (SUCCEEDED(hr)) hr = call_.SetEntryValue("sys_portalpane", portal_.pane);
    if (FAILED(hr)) return hr;
    return EnterPortal(frame_, application_, portal_);
  }

  HRESULT RunPlain() {
    if (without_application_) return OLE_E_BLANK;
    // A new call without an application never gets here, as CallMethod has then set one of the two
    // flags. The check catches a resumed call whose scope gives no application.
    if (!JuxLib::HasValue(application_)) {
      return FAILED(application_.GetResult()) ? application_.GetResult() : E_INVALIDARG;
    }
    return frame_.ProcessApplication(application_, frame_.index_path, call_, frame_.enter_kind,
                                     continuation_, frame_.path_depth, argument_text_.c_str(),
                                     arguments_, true, true);
  }

  // Runs the wrappers and the application in order from the stored index:
  // below 0 the before-wrappers, 0 the application, above 0 the
  // after-wrappers. A detach keeps the index for the next request.
  HRESULT RunWrapped() {
    // The wrappers and the application share a second scope, one deeper than the call's. The
    // call's scope keeps the index and the lists, while the applications work in `wrapper`.
    const std::uint32_t depth = frame_.scope_depth++;
    CJuxDictionary global = CJuxDictionary::FromValue(frame_.global_dictionary);
    CJuxDictionary wrapper;
    // Asked of the frame and not of `execute_`: after a portal's page switch the request attached,
    // yet the application starts now and needs a filled scope.
    const bool execute = frame_.enter_kind.ToInteger() == kStepExecute;
    HRESULT result = SetScopeDictionary(global, depth, wrapper, execute);
    // Copied at the start only; a resumed scope keeps what the applications left in it.
    for (std::uint32_t i = 0; execute && SUCCEEDED(result) && i < call_.GetEntryCount(); ++i) {
      result = wrapper.CopyEntry(call_, call_.GetEntryKey(i).GetChars());
    }
    CJuxValue kind = frame_.enter_kind;
    const std::int64_t before = lists_.before_keys.GetCount();
    const std::int64_t after = lists_.after_keys.GetCount();
    while (SUCCEEDED(result)) {
      JuxLib::CJuxTransaction transaction = frame_.transaction;
      transaction.SetVariable(*JuxRef_TxVarKernel(), kWrappedActionSlot, *JuxRef_ObjectRef(),
                              call_.GetEntry("sys_wrapper_action"));
      const std::int64_t k = call_.GetEntryValue("sys_wrapper_idx").ToInteger();
      // With two before-wrappers and one after-wrapper the index runs -2, -1, 0, 1, and 2 ends the
      // loop.
      if (k > after) break;
      CJuxValue key;
      CJuxValue application;
      if (k < 0) {
        // Maps the negative index to the list from its front: with two wrappers, -2 is element 0
        // and -1 is element 1. The after-list below starts at index 1, hence k - 1.
        key = lists_.before_keys[static_cast<std::uint32_t>(before + k)];
        application = lists_.before_applications[static_cast<std::uint32_t>(before + k)];
      } else if (k == 0) {
        key = call_.GetEntryValue("sys_wrapper_action");
        application = call_.GetEntryValue("sys_wrapper_application");
      } else {
        key = lists_.after_keys[static_cast<std::uint32_t>(k - 1)];
        application = lists_.after_applications[static_cast<std::uint32_t>(k - 1)];
      }
      if (!JuxLib::HasValue(application)) {
        return ReportEngineErrorText("cannot call wrapper without application");
      }
      result = call_.SetEntryValue("sys_wrapper_idx", JuxLib::CJuxInteger::FromInt64(k));
      // Both scopes get the pair: the application about to run sees it in `wrapper`, and ReadBack
      // finds it in the call's scope.
      for (CJuxDictionary* scope : {&call_, &wrapper}) {
        if (FAILED(result)) break;
        result = SetEntries(*scope, {{"sys_application", CJuxValueArray::FromValue(application)},
                                     {"sys_action", CJuxValueArray::FromValue(key)}});
      }
      if (FAILED(result)) break;
      result = frame_.ProcessApplication(CJuxObject::FromValue(application), frame_.index_path,
                                         wrapper, kind, continuation_, frame_.path_depth,
                                         argument_text_.c_str(), arguments_, true, false);
      if (SUCCEEDED(result) && continuation_.ToInteger() == kLeaveDetach) break;
      // Only the first run of a resumed request attaches. If wrapper -1 had detached, it is
      // resumed, and the application at 0 is then started from its beginning.
      kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
      // A failed run still moves the index on, as the next request expects.
      const HRESULT moved =
          call_.SetEntryValue("sys_wrapper_idx", JuxLib::CJuxInteger::FromInt64(k + 1));
      // The failure of the run goes before a failure to store the index.
      if (SUCCEEDED(result)) result = moved;
    }
    return result;
  }

  // Ends the call: `result`, else the failure to mark the switch out.
  HRESULT Finish(HRESULT result) {
    const bool detached = continuation_.ToInteger() == kLeaveDetach;
    // A portal's application that detaches again is not finished, so the switch out is marked only
    // when it fails or leaves in another way.
    if (switched_out_ && (FAILED(result) || !detached)) {
      JuxLib::CJuxTransaction transaction = frame_.transaction;
      transaction.SetVariable(*JuxRef_TxVarKernel(), kWrappedActionSlot, *JuxRef_ObjectRef(),
                              CJuxValue());
      const HRESULT marked =
          CJuxDictionary::FromValue(frame_.global_dictionary)
              .SetEntryValue("sys_isswitchout", JuxLib::CJuxBoolean::FromBool(true));
      if (SUCCEEDED(result)) result = marked;
    }
    // A detached call goes on in a later request, so its closing event is left to the request that
    // ends it.
    if (!detached) {
      GetEngineTelemetryModule().SendParams(kEventLogUseCase, kTelemetryLevelRequest,
                                            kTelemetrySingle,
                                            {action_.GetID(), continuation_.ToInteger()});
    }
    if (frame_.control != nullptr) {
      DropResult(
          "request history: the application call",
          frame_.control->HistorySetApplicationCall(frame_.transaction, action_, false, true));
    }
    frame_.TraceLeaveStep(result, continuation_);
    TraceStepError(result);
    // Emptied last, after the history and the trace, so that later steps of this frame do not find
    // this application as the current one.
    frame_.current_step = CJuxObject();
    frame_.call_value = CJuxValue();
    frame_.current_application = CJuxObject();
    frame_.call_dictionary = CJuxValue();
    return result;
  }

  // The three references belong to the caller, so the object must not outlive the ProcessAppStep
  // call that makes it.
  EngineStack& frame_;
  const CJuxValue& arguments_;
  CJuxValue& continuation_;
  const bool execute_;
  CJuxDictionary call_;
  CJuxObject object_;
  CJuxObject action_;
  CJuxObject application_;
  // Set by Resolve only; it stays empty in a resumed call, which needs no lookup or expansion any
  // more.
  CJuxObject start_class_;
  CJuxValue wrapper_flag_;
  std::string argument_text_;
  // A resumed call has only the pane filled, which is enough for Run to choose Portal.
  PortalTarget portal_;
  WrapperLists lists_;
  bool wrapped_ = false;
  // The action can be called, but not as a method: the call ends blank.
  bool without_application_ = false;
  // The portal's application runs switched out.
  bool switched_out_ = false;
  // Nothing more runs in this request.
  bool done_ = false;
};

}  // namespace

// A state dictionary with a value takes the place of the text, which is then used for the trace
// only. The temporary lives until Run returns, so the references it keeps stay valid.
HRESULT EngineStack::ProcessAppStep(const CJuxObject& /*call_object*/, const char* text,
                                    const CJuxValue& arguments, const CJuxValue& state_dictionary,
                                    CJuxValue& continuation) {
  return CallApplication(*this, arguments, continuation).Run(text, state_dictionary);
}
