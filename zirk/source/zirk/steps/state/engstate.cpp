#include "steps/state/engstate.h"

#include "appstate/clientstateparts.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/expressions/callcontextscope.h"
#include "language/expressions/expressiontext.h"
#include "language/expressions/safeexpression.h"
#include "state/enginestatecache.h"
#include "steps/flow/errorapplication.h"
#include "steps/flow/viewcalls.h"
#include "steps/state/stepbookkeeping.h"
#include "steps/viewsteps/breadcrumblist.h"
#include "wytgui/trace.h"

#include <charconv>
#include <string>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

EngineState::EngineState(HRESULT call_kind, const CJuxTransaction& transaction,
                         const CJuxValue& call_value, const CJuxObject& application)
    : EngineContext(&top_frame_, nullptr),
      call_kind_(call_kind),
      call_value_(call_value),
      transaction_(transaction),
      application_(application),
      previous_(GetEngineStateCache()->top) {
  const EngineCacheRef<EngineStateCache> cache = GetEngineStateCache();
  cache->top = this;
  cache->request_object = &call_value_;
  cache->application = &application_;
}

EngineState::EngineState(HRESULT call_kind, const CJuxTransaction& transaction,
                         const CJuxValue& call_value, const CJuxObject& application,
                         const CJuxValue& index_path, const CJuxValue& state_dictionary)
    : EngineState(call_kind, transaction, call_value, application) {
  index_path_ = index_path;
  state_dictionary_ = JuxLib::IsNullValue(state_dictionary)
                          ? CJuxValue(JuxLib::CJuxRuntime::CreateDictionary())
                          : state_dictionary;
}

EngineState::EngineState(HRESULT call_kind, const CJuxTransaction& transaction,
                         const CJuxValue& call_value, const CJuxObject& application,
                         const char* server_type, std::int32_t server_argument)
    : EngineState(call_kind, transaction, call_value, application) {
  index_path_ = JuxLib::CJuxValueArray();
  server_type_ = server_type != nullptr ? server_type : "";
  server_argument_ = server_argument;
}

EngineState::~EngineState() {
  const EngineCacheRef<EngineStateCache> cache = GetEngineStateCache();
  cache->top = previous_;
  cache->request_object = previous_ != nullptr ? &previous_->call_value_ : nullptr;
  cache->application = previous_ != nullptr ? &previous_->application_ : nullptr;
}

namespace {

constexpr std::string_view kEvalPrefix = "evalexpr";

// Whether `application` admits only the configured user agents.
bool IsStartApplication(const CJuxObject& application) {
  return application == *JuxRef_StartApplication() || application == *JuxRef_PageLoad() ||
         application == *JuxRef_MenuStart();
}

bool HasErrorObject(HRESULT result, const CJuxObject& error) {
  return CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result)) == error;
}

// The right to run requests on `object`: only a yes passes; a no is the
// access-denied error. A value that names no object has nothing to check.
HRESULT CheckRunAccess(const CJuxTransaction& transaction, const CJuxValue& value) {
  if (value.GetTag() != JuxLib::JuxTag::kObject || !JuxLib::HasValue(value)) return S_OK;
  const CJuxObject object = CJuxObject::FromValue(value);
  const JuxLib::CJuxBoolean answer =
      object.CheckAccess(transaction, *JuxRef_AccessSelectTheme(), true);
  if (answer.GetTag() == JuxLib::JuxTag::kStatus) return answer.GetResult();
  if (answer.GetBooleanOr(false)) return S_OK;
  return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrNoReadAccess(),
                                       object.GetName(transaction).GetChars());
}

// The start (JUX.1.1001.1.32456) or end (32457) of the application, called on
// the dispatcher.
HRESULT CallLifeCycle(const CJuxObject& action, EngineState& state, const CJuxValue& dispatcher) {
  CJuxValue call_value = state.GetCallValue();
  CJuxValue dispatcher_value = dispatcher;
  CJuxValue application = state.GetApplication();
  CJuxValue index_path = state.GetIndexPath();
  CJuxValue dictionary = state.GetStateDictionary();
  CJuxValue* const arguments[] = {&call_value, &dispatcher_value, &application, &index_path,
                                  &dictionary};
  return CJuxObject::FromValue(dispatcher)
      .CallActionEx(state.GetTransaction(), action, 5, 0, arguments);
}

// Evaluates each request value "evalexpr<expression>" that the expression
// check allows and stores its result under the value's name.
HRESULT EvaluateRequestExpressions(EngineState& state, CZIRKControl* control) {
  if (control == nullptr) return E_POINTER;
  std::vector<WytGuiBase::AnsiStr> names;
  std::vector<WytGuiBase::AnsiStr> values;
  if (const HRESULT loaded =
          control->GetRequestInput().SelectQueryArgumentsByPrefix(nullptr, names, values, 0);
      FAILED(loaded)) {
    return loaded;
  }
  CJuxDictionary dictionary = CJuxDictionary::FromValue(state.GetStateDictionary());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string_view value = values[i].GetChars();
    if (!value.starts_with(kEvalPrefix)) continue;
    const char* expression = values[i].GetChars() + kEvalPrefix.size();
    if (const HRESULT safe = IsSafeExpression(expression); FAILED(safe)) return safe;
    CJuxValue context = state.FindRecordedStep();
    CJuxValue result;
    const HRESULT evaluated = EvaluateExpressionText(
        state.GetTransaction(), CJuxValue(), dictionary, context, CJuxValue(), expression, result);
    if (FAILED(evaluated)) return evaluated;
    if (*names[i].GetChars() == '\0') continue;
    if (const HRESULT set = dictionary.SetEntry(names[i].GetChars(), result); FAILED(set)) {
      return set;
    }
  }
  return S_OK;
}

// The call context of a new start: the view, the selected objects and the
// object the start mode names, and the breadcrumb text of "bc".
HRESULT SetStartContext(const EngineState& state) {
  const CJuxObject& application = state.GetApplication();
  const CJuxTransaction& transaction = state.GetTransaction();
  if (!application.HasAttributeValue(transaction, *JuxRef_startmode()).ToBoolean()) return S_OK;
  // The start mode names the entries to start from: "mosk_" or "sys_".
  const CJuxObject mode = ObjectGetObject_startmode(application, transaction);
  const bool mosk = mode == *JuxRef_StartWithObjects();
  if (!mosk && !(mode == *JuxRef_StartWithSelection())) return S_OK;

  const CJuxDictionary dictionary = CJuxDictionary::FromValue(state.GetStateDictionary());
  const CJuxValue view = dictionary.GetEntry(mosk ? "mosk_view" : "sys_view");
  const CJuxValue selection = dictionary.GetEntry(mosk ? "mosk_object" : "sys_selobjects");
  const CJuxValue object = dictionary.GetEntry(mosk ? "mosk_parent" : "sys_object");
  if (selection.GetValueCount() != 0) {
    CJuxValue maximum;
    const HRESULT read = ObjectCallAction_GetConfigurationValue(
        *JuxRef_DefaultWebConfiguration(), transaction, *JuxRef_maxselection(), maximum);
    if (FAILED(read)) return read;
    const std::int64_t limit = maximum.ToInteger();
    if (limit > 0 && selection.GetValueCount() > limit) {
      return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrTooManyObjects(),
                                           std::to_string(limit).c_str());
    }
  }
  CJuxTransaction variables = transaction;
  if (JuxLib::HasValue(view)) {
    JuxLib::CJuxAggregate context = CreateCallContextAggregate();
    if (!JuxLib::HasValue(context)) return OLE_E_BLANK;
    HRESULT result = AggregateSet_ctxview(context, view);
    if (SUCCEEDED(result)) result = context.SetAttribute(*JuxRef_ctxselection(), selection);
    if (SUCCEEDED(result)) result = AggregateSet_ctxobject(context, object);
    if (SUCCEEDED(result)) {
      result =
          variables.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(), context);
    }
    if (FAILED(result)) return result;
  }
  if (JuxLib::HasValue(object)) {
    if (const HRESULT set =
            variables.SetVariableValue(*JuxRef_TxVarCallContext(), 2, *JuxRef_ObjectRef(), object);
        FAILED(set)) {
      return set;
    }
  }
  const CJuxValue breadcrumb = dictionary.GetEntry("bc");
  if (breadcrumb.GetTag() == JuxLib::JuxTag::kString)
    RestoreBreadcrumbText(transaction, breadcrumb);
  return S_OK;
}

// A requirement item's version code; a text that does not convert is 0.
std::int64_t RequiredVersion(std::string_view text) {
  std::int64_t version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  return error == std::errc() && end == text.data() + text.size() ? version : 0;
}

HRESULT CheckRequirement(const CJuxTransaction& transaction, std::string_view name,
                         std::string_view value, bool client_debug) {
  if (name == "cd") {
    if ((value == "1") == client_debug) return S_OK;
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "viewctx", __LINE__, "%s",
                          "EngineState::SetupState: Client debug setting differs");
    return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrClientDebug(), nullptr);
  }
  const std::string reference(name);
  const CJuxObject component = JuxLib::CJuxRuntime::GetObject(reference.c_str(), false);
  const std::int64_t required = RequiredVersion(value);
  const std::int64_t present =
      JuxLib::HasValue(component)
          ? component.GetAttribute(transaction, *JuxRef_componentversion()).ToInteger()
          : 0;
  if (required == present) return S_OK;
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "viewctx", __LINE__,
                        "EngineState::SetupState: Invalid requirement for component %s/%s: need "
                        "verscode %lld vs. have verscode %lld",
                        reference.c_str(),
                        JuxLib::HasValue(component) ? component.GetReference().GetChars() : "",
                        static_cast<long long>(required), static_cast<long long>(present));
  return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrServerVersion(), nullptr);
}

}  // namespace

HRESULT EngineState::ProcessRequest(const CJuxValue& object, const CJuxValue& dictionary) {
  const HRESULT result = RunRequest(object, dictionary);
  // Still held when the request did not get to answer: the page may be sent
  // again.
  ReturnContinuedStates(app_control_.DataControl(), transaction_, continued_states_);
  return result;
}

HRESULT EngineState::RunRequest(const CJuxValue& object, const CJuxValue& dictionary) {
  if (app_control_.GetControl() == nullptr && call_value_.GetTag() == JuxLib::JuxTag::kInterface) {
    if (const HRESULT attached = app_control_.AttachValue(call_value_); FAILED(attached)) {
      return FailRequest(attached);
    }
  }
  bool new_start = true;
  HRESULT result = RestoreRequestState(object, dictionary, &new_start);
  if (FAILED(result)) return FailRequest(result);
  // A state that nothing restored starts with no variables.
  if (JuxLib::IsNullValue(state_dictionary_)) {
    state_dictionary_ = JuxLib::CJuxRuntime::CreateDictionary();
  }

  CZIRKControl* control = app_control_.GetControl();
  const CJuxValue dispatcher = control != nullptr ? control->GetProfileObject() : CJuxValue();
  CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveStop);
  result = Prepare(new_start, dispatcher);
  if (SUCCEEDED(result)) {
    EngineStack root(*this, call_kind_, transaction_, &app_control_, CJuxObject(), index_path_,
                     state_dictionary_, 0, 0, state_dictionary_,
                     JuxLib::CJuxEnum::FromInt64(new_start ? kStepExecute : kStepAttach));
    current_application = application_;
    result = root.Process(application_, CJuxValue(), continuation);
    current_application = CJuxObject();
  }
  if (FAILED(result)) {
    if (!HasErrorObject(result, *JuxRef_ErrEndOfApplication())) return FailRequest(result);
    continuation = JuxLib::CJuxEnum::FromInt64(kLeaveStop);
    JuxLib::CJuxValueArray cleared;
    result = cleared.Assign(CJuxValue(), JuxLib::CJuxType::EMPTY);
    if (SUCCEEDED(result)) {
      result = CJuxDictionary::FromValue(state_dictionary_).SetEntry("commit", cleared);
    }
    if (FAILED(result)) return FailRequest(result);
  }
  ended_ = continuation.ToInteger() == kLeaveStop;
  if (ended_) result = CallLifeCycle(*JuxRef_ApplicationEnd(), *this, dispatcher);
  if (SUCCEEDED(result)) {
    EndContinuedStates(app_control_.DataControl(), transaction_, continued_states_);
  }
  return result;
}

HRESULT EngineState::Prepare(bool new_start, const CJuxValue& dispatcher) {
  HRESULT result = S_OK;
  if (new_start && IsStartApplication(application_)) result = CheckUserAgentPattern();
  if (SUCCEEDED(result)) result = CheckRunAccess(transaction_, dispatcher);
  if (SUCCEEDED(result)) result = CheckRunAccess(transaction_, application_);
  if (SUCCEEDED(result) && new_start) {
    result = CallLifeCycle(*JuxRef_ApplicationStart(), *this, dispatcher);
  }
  if (SUCCEEDED(result)) result = EvaluateRequestExpressions(*this, app_control_.GetControl());
  if (SUCCEEDED(result) && new_start) result = SetStartContext(*this);
  if (SUCCEEDED(result)) result = ApplyTraceSetting();
  if (SUCCEEDED(result) && app_control_.GetControl() != nullptr) {
    app_control_.GetControl()->SetHelp(
        CJuxDictionary::FromValue(state_dictionary_).GetEntry("sys_help").ToBoolean());
  }
  return result;
}

HRESULT EngineState::FailRequest(HRESULT failure) {
  CJuxTransaction transaction = transaction_;
  transaction.Abort();
  if (HasErrorObject(failure, *JuxRef_ErrServerVersion()) ||
      HasErrorObject(failure, *JuxRef_ErrClientDebug())) {
    return failure;
  }
  CZIRKControl* control = app_control_.DataControl();
  if (control != nullptr && JuxLib::HasValue(control->ErrorApplication()) &&
      control->GetResponseKind() != CZIRKControl::kXhrRequest) {
    return RunErrorApplication(app_control_, failure);
  }
  return GenerateFatalError(call_kind_, transaction_, application_, app_control_, failure);
}

HRESULT EngineState::SetupState(const CJuxTransaction& transaction, std::string_view requirement,
                                bool client_debug) {
  while (!requirement.empty()) {
    const std::size_t comma = requirement.find(',');
    const std::string_view item = requirement.substr(0, comma);
    requirement =
        comma == std::string_view::npos ? std::string_view() : requirement.substr(comma + 1);
    const std::size_t colon = item.find(':');
    const std::string_view name = item.substr(0, colon);
    const std::string_view value =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    if (const HRESULT checked = CheckRequirement(transaction, name, value, client_debug);
        FAILED(checked)) {
      return checked;
    }
  }
  return S_OK;
}
