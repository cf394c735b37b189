// Application runs: application steps, the body of every application, its
// expression bodies and application actions.
#include "h/droppedresult.h"
#include "h/engineevents.h"
#include "h/enginetelemetry.h"
#include "h/engstacktrace.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/steppath.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "language/jse/jseparser.h"
#include "language/texts/stepargumentlist.h"
#include "language/texts/stepargumentparser.h"
#include "request/appcontrol.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/stack/engstack.h"
#include "steps/stack/stepexecutors.h"
#include "steps/state/expressionapplication.h"
#include "steps/state/parameterdeclarations.h"
#include "steps/state/stepargumentbinding.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Marks a traced run for everything called below it.
constexpr DWORD kTracedRunFlag = 0x100;
// The start kind that puts the application's path depth on the overlay path.
constexpr std::int64_t kOverlayStart = 3;
constexpr std::int64_t kTracedComponentState = 10;

// The tag alone is not enough, because an object value can also be blank.
bool IsValidObject(const CJuxValue& value) {
  return value.GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(value);
}

CJuxValue Entry(const CJuxValue& dictionary, const char* key) {
  return CJuxDictionary::FromValue(dictionary).GetEntry(key);
}

// The text an expression attribute holds: a string, or a content's text.
std::string ExpressionText(const CJuxValue& value, const JuxLib::CJuxTransaction& transaction) {
  // Only the first element counts. A blank attribute, or a first element that is neither a string
  // nor a content with a value, gives an empty text, which callers take to mean that there is no
  // expression.
  const CJuxValue* first = JuxLib::CJuxValueArray::GetData(value);
  if (first == JuxLib::ValueArrayEnd(value)) return std::string();
  if (first->GetTag() == JuxLib::JuxTag::kString) return JuxLib::CJuxString::GetChars(*first);
  const JuxLib::CJuxContent content = JuxLib::CJuxContent::FromValue(*first);
  if (!JuxLib::HasValue(content)) return std::string();
  return JuxLib::CJuxString::GetChars(content.GetContent(transaction, 1, 65001));
}

// The notification of the context object as an application starts (no
// outcome) and ends.
HRESULT NotifyContext(const CJuxObject& context, const JuxLib::CJuxTransaction& transaction,
                      const CJuxObject& application, const bool* succeeded) {
  // The action takes pointers to values it may change, so the constant inputs are put into locals
  // first. With no outcome the argument count is 1 and the second value is not passed, which is
  // how a start differs from an end.
  CJuxValue called = application;
  CJuxValue outcome =
      succeeded != nullptr ? CJuxValue(JuxLib::CJuxBoolean::FromBool(*succeeded)) : CJuxValue();
  CJuxValue* const arguments[] = {&called, &outcome};
  return context.CallActionEx(transaction, *JuxRef_NotifyApplication(),
                              succeeded != nullptr ? 2 : 1, 0, arguments);
}

// Fills what the call context lacks from the application's variables.
void CompleteCallContext(const JuxLib::CJuxTransaction& transaction, const CJuxValue& scope) {
  // Setting a variable needs a transaction that is not constant, which the parameter does not
  // offer.
  JuxLib::CJuxTransaction writable = transaction;
  const CJuxValue read =
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext());
  // Without a call context in the transaction there is nothing to complete, and none is created.
  if (read.GetTag() != JuxLib::JuxTag::kAggregate || !JuxLib::HasValue(read)) return;
  CJuxAggregate context = CJuxAggregate::FromValue(read);
  bool changed = false;
  const CJuxValue selection = Entry(scope, "sys_selobjects");
  const JuxLib::CJuxValueArray selected = AggregateGetObjectList_ctxselection(context);
  // What the caller put into the context wins. "sys_selobjects" is used only while the context has
  // no selection, so a context with two selected objects keeps those two even if the scope lists
  // five. The view follows the same rule.
  if (selected.GetCount() == 0 && selection.GetValueCount() != 0) {
    DropResult("completing the call context's selection",
               context.SetAttribute(*JuxRef_ctxselection(), selection));
    changed = true;
  }
  const CJuxValue view = Entry(scope, "sys_view");
  if (!IsValidObject(AggregateGetObject_ctxview(context)) && IsValidObject(view)) {
    AggregateSet_ctxview(context, view);
    changed = true;
  }
  // The aggregate read above is changed locally, so it has to be written back to take effect. An
  // unchanged one is not written.
  if (changed) {
    writable.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(), context);
  }
}

// Whether the arguments come from `argumentText` rather than a dictionary.
bool IsArgumentText(const CJuxValue& arguments, const char* argument_text) {
  // A dictionary of named arguments takes precedence over a text. With neither, the answer is
  // false and binding goes ahead without passed arguments.
  return !arguments.IsDictionary() && argument_text != nullptr && *argument_text != '\0';
}

// Reads the argument list «(a, b)» over the caller's variables; `evaluate`
// computes the values (binding), else only the names are read (copy back).
HRESULT ParseArgumentText(const EngineStack& frame, const char* argument_text, bool evaluate,
                          StepArgumentList& positional) {
  // The parser is given the frame's own scope dictionary, which is that of the caller and not that
  // of the application about to run. Names in the argument list therefore mean the caller's
  // variables.
  JseParser parser(JseParser::Lent{}, frame.transaction, frame.scope_dictionary,
                   JseParser::NoValue(), JseParser::NoValue());
  if (!parser.BeginKeptParse(argument_text, WalkStepArguments) ||
      !ParseStepArguments(parser, positional, evaluate)) {
    return parser.Result();
  }
  return S_OK;
}

// Copies the by-reference arguments of a finished run back into the
// caller's variables, from the sources the binding had; the declarations
// load when an attach left them unread.
HRESULT CopyArgumentsBack(const EngineStack& frame, const CJuxObject& application,
                          const CJuxValue& scope, const char* argument_text,
                          const CJuxValue& arguments, ParameterDeclarations& declarations) {
  declarations.LoadForApplication(application, frame, true);
  StepArgumentList positional;
  const bool from_text = IsArgumentText(arguments, argument_text);
  // The text is read a second time, now without computing values: only the names are needed to
  // know where results go back to, and evaluating again would repeat whatever the argument
  // expressions do.
  HRESULT result = from_text ? ParseArgumentText(frame, argument_text, false, positional) : S_OK;
  const CJuxDictionary named = CJuxDictionary::FromValue(arguments);
  if (SUCCEEDED(result)) {
    // At most one of the two sources is passed, and the other is null. A null for both means that
    // the run had no arguments from the caller.
    result = CopyBackStepArguments(frame.scope_dictionary, scope, declarations,
                                   from_text ? &positional : nullptr,
                                   arguments.IsDictionary() ? &named : nullptr);
  }
  if (FAILED(result) && frame.control != nullptr) {
    DropResult("request history: the application",
               frame.control->HistorySetApplication(application));
  }
  return result;
}

// `depth` at the end of the overlay path.
HRESULT AddOverlayDepth(CJuxValue& overlay_path, std::uint32_t depth) {
  JuxLib::CJuxValueArray overlay;
  // An empty path starts a new list, and any other path is taken over as integers. With the path
  // 0, 2 and the depth 3 the result is 0, 2, 3. The caller's path is replaced only after both
  // steps succeeded, so a failure leaves it as it was.
  HRESULT hr = JuxLib::IsEmptyValueList(overlay_path)
                   ? S_OK
                   : overlay.Assign(overlay_path, JuxLib::CJuxType::INTEGER);
  if (SUCCEEDED(hr)) hr = overlay.Append(JuxLib::CJuxInteger::FromInt64(depth));
  if (SUCCEEDED(hr)) overlay_path = overlay;
  return hr;
}

// Sets the thread's traced-run flag for the life of a traced run that did
// not find it set.
class TracedRun {
 public:
  // `traced` must be true only if the flag was not set before. A nested traced run passes false
  // and leaves the flag alone, so the outermost run is the one that clears it and the flag holds
  // until that run ends.
  explicit TracedRun(bool traced) : set_(traced) {
    if (set_)
      JuxLib::CJuxRuntime::SetThreadFlags(JuxLib::CJuxRuntime::GetThreadFlags() | kTracedRunFlag);
  }
  ~TracedRun() {
    if (set_)
      JuxLib::CJuxRuntime::SetThreadFlags(JuxLib::CJuxRuntime::GetThreadFlags() & ~kTracedRunFlag);
  }
  // A copy would clear the flag a second time, possibly while the traced run is still going on.
  TracedRun(const TracedRun&) = delete;
  TracedRun& operator=(const TracedRun&) = delete;

 private:
  const bool set_;
};

// Keeps the running application in the frame's context while it runs.
class RunningApplication {
 public:
  // The frame is held by reference and has to outlive this object. The link puts the application
  // on the frame's step chain for the same span, and being a member it is released after the
  // destructor's body has cleared the current application.
  RunningApplication(EngineStack& frame, const CJuxObject& application)
      : frame_(frame), link_(frame, application) {
    frame_.current_application = application;
  }
  ~RunningApplication() { frame_.current_application = CJuxObject(); }
  RunningApplication(const RunningApplication&) = delete;
  RunningApplication& operator=(const RunningApplication&) = delete;

 private:
  EngineStack& frame_;
  const StepObjectLink link_;
};

}  // namespace

std::string StepPathText(const CJuxObject& step) {
  // No transaction is passed in, so the name is read in the thread's own. The text has the form
  // reference, two colons, name.
  const JuxLib::CJuxTransaction transaction = JuxLib::CJuxRuntime::GetThreadTransaction();
  return std::string(step.GetReference().GetChars()) + "::" + step.GetName(transaction).GetChars();
}

bool IsTracedApplication(const JuxLib::CJuxTransaction& transaction,
                         const CJuxObject& application) {
  // The path goes from the application to its component and on to the component's status. An
  // application without a component, or one whose status is blank, is not traced.
  const CJuxValue owner = application.GetAttributeValue(transaction, *JuxRef_objcomponent());
  if (!JuxLib::HasValue(owner)) return false;
  const CJuxObject component = CJuxObject::FromValue(owner);
  // A component class may lack the status; asking its value then would leave
  // an error on the thread that a later failure of the same code would show.
  if (!component.HasAttribute(transaction, *JuxRef_compstatus()).ToBoolean()) return false;
  const CJuxValue status = component.GetAttributeValue(transaction, *JuxRef_compstatus());
  return JuxLib::HasValue(status) && status.ToInteger() == kTracedComponentState;
}

HRESULT EngineStack::ProcessApplicationStep(const CJuxObject& application,
                                            const char* argument_text,
                                            const CJuxValue& named_arguments,
                                            CJuxValue& continuation) {
  // The application's own dictionary is stored at the old depth, and the frame's depth is one
  // higher for everything run below it. With a depth of 0 on entry, this application uses
  // dictionary 0 and an application step inside it uses dictionary 1.
  const std::uint32_t depth = scope_depth++;
  CJuxDictionary global = CJuxDictionary::FromValue(global_dictionary);
  CJuxDictionary scope;
  // Executing asks for an empty dictionary and thereby drops those of deeper scopes. The other
  // kinds come back to a run that has begun, so they get the stored dictionary with its variables.
  if (const HRESULT set =
          SetScopeDictionary(global, depth, scope, enter_kind.ToInteger() == kStepExecute);
      FAILED(set)) {
    return set;
  }
  // Arguments are bound and copied back, and the scope is emptied at the end, because the
  // dictionary belongs to this run alone.
  return ProcessApplication(application, index_path, scope, enter_kind, continuation, path_depth,
                            argument_text, named_arguments, true, true);
}

// Runs one application in `scope`: it announces the start, binds the arguments, runs the body,
// copies results back and announces the end. `result` carries the first failure through these
// stages, and each later stage checks it. `scope_dictionary` is the caller's throughout, and
// `scope` is the application's. `bind` says whether arguments are passed at all, and `reset`
// whether the scope is emptied afterwards. An application without a value passes through with no
// body run.
HRESULT EngineStack::ProcessApplication(const CJuxObject& application, const CJuxValue& run_path,
                                        const CJuxValue& scope, const CJuxValue& kind,
                                        CJuxValue& continuation, std::uint32_t depth,
                                        const char* argument_text, const CJuxValue& arguments,
                                        bool bind, bool reset) {
  TimedEvent timed = TimeEngineOperation<kEventProcessApplication>();
  timed.BeginObjects({application.GetID()});
  // Only traces name the application.
  const auto reference = [&] {
    return std::string(JuxLib::HasValue(application) ? application.GetReference().GetChars() : "");
  };
  if (IsStepTrace()) {
    TraceEnter(kind, scope_dictionary, transaction, run_path, depth, "APPLICATION",
               reference().c_str());
  }
  const RunningApplication running(*this, application);
  const bool valid = JuxLib::HasValue(application);
  const bool execute = kind.ToInteger() == kStepExecute;
  // The application's own "sys_object" comes first and the caller's is the fallback, so a called
  // application without a context object of its own notifies that of its caller.
  CJuxObject context = CJuxObject::FromValue(Entry(scope, "sys_object"));
  if (!IsValidObject(context))
    context = CJuxObject::FromValue(Entry(scope_dictionary, "sys_object"));
  const bool notify = IsValidObject(context) && IsValidObject(application);

  // The depth must be on the overlay path before the body runs, since the steps below read the
  // path from this frame.
  if (valid && ObjectGetEnum_targetwindow(application, transaction).ToInteger() == kOverlayStart) {
    if (const HRESULT grown = AddOverlayDepth(overlay_path, depth); FAILED(grown)) return grown;
  }
  if (valid && control != nullptr) {
    DropResult("keeping the application's setting",
               control->KeepApplicationEnumeration(transaction, application));
  }
  HRESULT result = S_OK;
  // Only a first entry is announced as a start. Coming back to a run that has begun sends nothing
  // here.
  if (execute && notify) result = NotifyContext(context, transaction, application, nullptr);
  if (kind.ToInteger() == kStepAttach && control != nullptr) {
    DropResult("request history: the attached application",
               control->HistoryAttachApplication(application));
  }

  ParameterDeclarations declarations;
  StepArgumentList positional;
  const CJuxDictionary named = CJuxDictionary::FromValue(arguments);
  if (bind) {
    // Binding writes into the scope, so it has to be a dictionary. If the value carries a failure
    // of its own, that one is reported, as it tells more than E_INVALIDARG.
    result = scope.IsDictionary() ? S_OK
                                  : (FAILED(scope.GetResult()) ? scope.GetResult() : E_INVALIDARG);
    // Arguments are bound on execute only. For the other kinds the scope still holds the variables
    // from the first entry, and binding again would overwrite what the steps have made of them.
    if (SUCCEEDED(result) && execute && valid) {
      if (control != nullptr) {
        DropResult("request history: the application", control->HistorySetApplication(application));
      }
      declarations.LoadForApplication(application, *this, true);
      const bool from_text = IsArgumentText(arguments, argument_text);
      // The caller's expressions are evaluated here, before the first step of the application
      // runs. A failure skips the binding and, further down, the body.
      if (from_text) result = ParseArgumentText(*this, argument_text, true, positional);
      if (SUCCEEDED(result)) {
        result = BindStepArguments(transaction, scope_dictionary, scope, declarations,
                                   from_text ? &positional : nullptr,
                                   arguments.IsDictionary() ? &named : nullptr);
      }
    }
  }
  // This comes after the binding, so that a selection or a view passed as an argument is already
  // in the scope and can complete the call context.
  CompleteCallContext(transaction, scope);

  // Any one of three reasons is enough: debug mode, a traced run further up on this thread, or the
  // state of the application's component. The second makes the trace cover called applications
  // whose own component is not in that state.
  const bool traced = JuxLib::CJuxRuntime::IsDebugMode() ||
                      (JuxLib::CJuxRuntime::GetThreadFlags() & kTracedRunFlag) != 0 ||
                      IsTracedApplication(transaction, application);
  // The guard acts only where the flag is not yet set, which leaves its removal to the outermost
  // traced run.
  const TracedRun traced_run(traced &&
                             (JuxLib::CJuxRuntime::GetThreadFlags() & kTracedRunFlag) == 0);
  const CJuxValue parameters =
      valid ? application.GetAttribute(transaction, *JuxRef_parameters()) : CJuxValue();
  if (traced) {
    TraceEngineStackAttach(parameters, transaction, static_cast<std::uint32_t>(kind.ToInteger()),
                           CJuxDictionary::FromValue(scope), reference().c_str());
  }

  if (SUCCEEDED(result) && valid) {
    // The body is chosen in a fixed order: an expression with a text, then a content that has a
    // value, then the steps. An expression attribute that is present but empty does not count, so
    // such an application goes on to its content or its steps.
    if (!ExpressionText(application.GetAttribute(transaction, *JuxRef_bodyexpression()),
                        transaction)
             .empty()) {
      // The application is passed twice, as the object on the step chain and as the holder of the
      // attribute to evaluate.
      result = EvaluateStepObjectExpression(application, application, *JuxRef_bodyexpression(),
                                            run_path, scope, kind, continuation, depth);
    } else if (application.HasAttributeValue(transaction, *JuxRef_bodycontent()).ToBoolean()) {
      result = EvaluateStepObjectExpression(application, application, *JuxRef_bodycontent(),
                                            run_path, scope, kind, continuation, depth);
    } else {
      // The steps receive the same run path, scope and depth as an expression body would, and like
      // it they report through `continuation` how the application was left.
      result = ProcessSteps(application.GetAttribute(transaction, *JuxRef_steps()), run_path, scope,
                            kind, continuation, depth);
    }
  }
  if (traced) {
    TraceEngineStackDetachChild(parameters, transaction,
                                static_cast<std::uint32_t>(continuation.ToInteger()),
                                CJuxDictionary::FromValue(scope), application, result);
  }

  // The code is taken once the body is done and decides the rest. A detached run is to go on
  // later, so its arguments are not copied back and its scope is kept. A stopped run is not copied
  // back either, but its scope is still emptied.
  const std::int64_t code = continuation.ToInteger();
  if (bind && SUCCEEDED(result) && code != kLeaveDetach && code != kLeaveStop && valid) {
    result = CopyArgumentsBack(*this, application, scope, argument_text, arguments, declarations);
  }
  // This must follow the copying, which reads the results from the scope. `result` now includes
  // the copying, so a scope whose results could not be copied back keeps its entries.
  if (bind && SUCCEEDED(result) && code != kLeaveDetach && reset) {
    CJuxDictionary::FromValue(scope).Reset();
  }
  // An application called from the body goes through this same method and enters itself in the
  // history. Setting this one again makes the history name the application that control has
  // returned to.
  if (valid && control != nullptr) {
    DropResult("request history: the application", control->HistorySetApplication(application));
  }
  // The end is announced for a failure or for a run that leaves to the next step. A detached run
  // sends nothing, as it has not ended. The outcome also covers the copying, so a run whose steps
  // went well but whose copying failed is announced as failed.
  if ((FAILED(result) || code == kLeaveToNext) && notify) {
    const bool succeeded = SUCCEEDED(result);
    NotifyContext(context, transaction, application, &succeeded);
  }
  TraceStepError(result);
  // A leave line is written for a success only; a failure has its trace from the call above.
  if (SUCCEEDED(result) && IsStepTrace()) {
    TraceLeave(continuation, scope_dictionary, transaction);
  }
  return result;
}

namespace {

// Runs `text` as the expression application of `frame`, `chain` on the
// frame's step chain.
HRESULT EvaluateExpressionBody(EngineStack& frame, const CJuxObject& chain, const std::string& text,
                               const CJuxValue& index_path, const CJuxValue& scope,
                               const CJuxValue& enter_kind, CJuxValue& continuation,
                               std::uint32_t path_depth) {
  // The link keeps the object on the step chain while the expression is evaluated, so that steps
  // run from within the expression find it there. It ends with this function, on failure too.
  const StepObjectLink link(frame, chain);
  // An empty text is parsed like any other, so the result then depends on how an empty expression
  // evaluates.
  const JuxLib::CJuxExpression expression = JuxLib::CJuxRuntime::Parse(text, JuxLib::kParseCompile);
  return EvaluateStepExpression(frame, expression, frame.global_dictionary, scope, index_path,
                                path_depth, enter_kind, continuation);
}

}  // namespace

HRESULT EngineStack::EvaluateStepObjectExpression(const CJuxObject& chain_object,
                                                  const CJuxObject& holder,
                                                  const CJuxObject& attribute,
                                                  const CJuxValue& run_path, const CJuxValue& scope,
                                                  const CJuxValue& kind, CJuxValue& continuation,
                                                  std::uint32_t depth) {
  // A blank holder or attribute gives an empty text instead of an attribute read on nothing.
  const std::string text =
      JuxLib::HasValue(holder) && JuxLib::HasValue(attribute)
          ? ExpressionText(holder.GetAttribute(transaction, attribute), transaction)
          : std::string();
  return EvaluateExpressionBody(*this, chain_object, text, run_path, scope, kind, continuation,
                                depth);
}

HRESULT EngineStack::EvaluateStepAggregateExpression(const CJuxObject& chain_object,
                                                     const CJuxAggregate& holder,
                                                     const CJuxObject& attribute,
                                                     const CJuxValue& run_path,
                                                     const CJuxValue& scope, const CJuxValue& kind,
                                                     CJuxValue& continuation, std::uint32_t depth) {
  // An aggregate gives its attributes without a transaction. The transaction is still needed for
  // the text of a content that the attribute may refer to.
  const std::string text = JuxLib::HasValue(holder) && JuxLib::HasValue(attribute)
                               ? ExpressionText(holder.GetAttribute(attribute), transaction)
                               : std::string();
  return EvaluateExpressionBody(*this, chain_object, text, run_path, scope, kind, continuation,
                                depth);
}

HRESULT EngineStack::ProcessApplicationAction(const CJuxObject& action, const CJuxValue& entry,
                                              CJuxValue& continuation) {
  TimedEvent timed = TimeEngineOperation<kEventProcessApplicationAction>();
  timed.BeginObjects({action.GetID()});
  TraceEnterStep("ACTION", action);
  // The action stays on the step chain until the method returns, so the two traces below are still
  // written with it in place.
  const StepObjectLink link(*this, action);
  // An action gets no scope dictionary and no depth of its own. It is called on the frame's
  // object, and its result is returned as it is once the traces are written.
  const HRESULT result = CallWithStepParameters(object, action, entry, continuation);
  TraceLeaveStep(result, continuation);
  TraceStepError(result);
  return result;
}
