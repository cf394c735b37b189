/*
 * Steps that can settle a request before its application runs: comparing the client's state id
 * with the server's, redirecting from the start application to the user's start object, and
 * replacing applications that need client state. The first two set *answered only when they have
 * produced a response themselves and otherwise leave it untouched, so the caller must initialise
 * it. The remaining functions carry the debug and help flags between the request, its control and
 * the kernel.
 */
#include "gate/requestgate.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/hosttext.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"
#include "steps/state/runningrequest.h"
#include "wytgui/ansichar.h"
#include "wytgui/escape.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using WytGuiBase::AnsiStr;

namespace {

// Direct calls that keep working while the client's state is stale.
constexpr std::array<std::string_view, 2> kStateExemptActions = {"JUX.1.1.1.17322",
                                                                 "JUX.1.1001.1.439211"};

// The user environment's start mode (an enumeration; 1 when unset) that
// starts from the user's entry list; every other mode asks the environment's
// start provider.
constexpr std::int64_t kStartModeEntryList = 2;

// Arguments the redirect carries over, each with the header that stands in
// for an empty query argument.
constexpr std::array<std::pair<std::string_view, const char*>, 5> kCarriedArguments = {{
    {"gx", "HTTP_X_OVT_GX"},
    {"px", "HTTP_X_OVT_PX"},
    {"sx", "HTTP_X_OVT_SX"},
    {"ux", "HTTP_X_OVT_UX"},
    {"xx", "HTTP_X_OVT_XX"},
}};

// Applications that cannot start without client state; StatelessStart takes
// their place.
constexpr std::array<ObjectId, 2> kStatefulApplications = {JuxId_StatefulStart, JuxId_StatefulPage};

// One non-empty form field among these is enough to count as client state.
constexpr std::array<std::string_view, 4> kClientStateFields = {"s2", "s3", "s4", "s5"};

// A query argument; empty when absent or unreadable.
AnsiStr QueryArgument(CZIRKControl& control, std::string_view name) {
  AnsiStr value;
  // Returns a new empty text on failure, so nothing the call may have left in the value gets out.
  if (FAILED(control.GetQueryArgumentStatus(name, &value))) return AnsiStr();
  return value;
}

// Blank when the kernel action fails.
CJuxValue ServerStateId(const CJuxTransaction& transaction) {
  CJuxValue id;
  // The call takes one argument, and the mask 0b1 marks it as an output; the start provider's
  // 0b011 marks the first two of three in the same way.
  CJuxValue* arguments[] = {&id};
  DropResult("asking for the active state id",
             JuxLib::CJuxRuntime::GetCurrentDomain().CallActionEx(
                 transaction, *JuxRef_GetActiveStateId(), 1, 0b1, arguments));
  return id;
}

// An empty object means that there is nothing to redirect to; an empty view merely leaves the view
// out of the address.
struct StartTarget {
  CJuxObject object;
  CJuxObject view;
};

std::int64_t StartMode(const CJuxTransaction& transaction, const CJuxObject& environment) {
  const CJuxValue mode = environment.GetAttributeValue(transaction, *JuxRef_envstartmode());
  // An unset mode becomes 1, which is not the entry list mode, so such an environment asks its
  // provider.
  return JuxLib::IsNullValue(mode) ? 1 : mode.ToInteger();
}

// The first of the user's start entries; its own view, else its fallback.
StartTarget StartFromEntryList(const CJuxTransaction& transaction) {
  CJuxValue entries;
  CJuxValue* arguments[] = {&entries};
  // Without entries the user has no start object and the start application runs.
  DropResult("asking for the start entries",
             JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
                 transaction, *JuxRef_GetStartEntries(), 1, 0b1, arguments));
  // Must come before the access to element 0 below, which an empty list does not have.
  if (entries.GetValueCount() == 0) return {};
  const CJuxValue& entry = JuxLib::CJuxValueArray::GetData(entries)[0];
  CJuxValue view = entry.GetAttributeValue(transaction, *JuxRef_startformview());
  if (!JuxLib::HasValue(view)) {
    view = entry.GetAttributeValue(transaction, *JuxRef_startview());
  }
  return {CJuxObject::FromValue(entry.GetAttributeValue(transaction, *JuxRef_startobject())),
          CJuxObject::FromValue(view)};
}

// The mode is handed on to the provider, so one provider can answer differently for each mode.
// Without a provider the result is empty and no redirect takes place.
StartTarget StartFromProvider(const CJuxTransaction& transaction, const CJuxObject& environment,
                              std::int64_t mode) {
  const auto provider =
      CJuxObject::FromValue(environment.GetAttributeValue(transaction, *JuxRef_envstartobject()));
  if (!JuxLib::HasValue(provider)) return {};
  CJuxValue object;
  CJuxValue view;
  // Needs a variable of its own because the argument array holds pointers, and the value must live
  // until the call returns.
  CJuxValue mode_value = JuxLib::CJuxEnum::FromInt64(mode);
  // The provider's answer: (start object out, view out, start mode in).
  CJuxValue* arguments[] = {&object, &view, &mode_value};
  // A provider that fails names no start object.
  DropResult("asking the start provider",
             provider.CallActionEx(transaction, *JuxRef_ProvideStartObject(), 3, 0b011, arguments));
  return {CJuxObject::FromValue(object), CJuxObject::FromValue(view)};
}

// An empty value adds nothing, not even the name. The value is escaped so that a "&" or "=" in it
// cannot be taken for part of the query.
void AppendArgument(std::string& url, std::string_view name, std::string_view value) {
  if (!value.empty()) url += fmt::format("&{}={}", name, WytGuiBase::EscapeURL(value));
}

// The result has the form module?bx=object&mosk_view=view&gx=...&cd=... with empty parts left out.
// Since bx is always there and comes first, everything after it can begin with "&".
std::string StartUrl(CZIRKControl& control, const StartTarget& start) {
  std::string url =
      fmt::format("{}?bx={}", control.GetModuleName().View(), start.object.GetAddress().GetChars());
  if (JuxLib::HasValue(start.view)) {
    url += fmt::format("&mosk_view={}", start.view.GetAddress().GetChars());
  }
  for (const auto& [name, header] : kCarriedArguments) {
    AnsiStr value = QueryArgument(control, name);
    // The header is asked only when the query argument is empty, so the query wins when both are
    // present.
    if (value.IsEmpty()) value = AnsiStr(ServerVariableText(control, header));
    AppendArgument(url, name, value.View());
  }
  // Kept out of the table above because "cd" has no header that stands in for it.
  AppendArgument(url, "cd", QueryArgument(control, "cd").View());
  return url;
}

HRESULT SetBoolean(JuxLib::CJuxMethod& method, bool value) {
  return JuxLib::SetParameter(method, 1, *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(value));
}

}  // namespace

HRESULT ReadClientDebugArgument(const CJuxTransaction& transaction, CZIRKControl& control) {
  // An absent argument is passed on as an empty text, so the control is told in that case too.
  return control.SetClientDebug(transaction, QueryArgument(control, "cd").View());
}

// The required id, when sent, is compared in place of the active one. With server id "9", active
// "7" and required "9" the request goes on; with active "7" and no required id it is answered as a
// mismatch without detail. Without an active id nothing is compared, even if a required one was
// sent.
HRESULT CheckStateIdHeaders(const CJuxTransaction& transaction, bool* answered,
                            CZIRKControl& control) {
  const AnsiStr active(ServerVariableText(control, "HTTP_X_OVT_ACTIVESTATEID"));
  const AnsiStr required(ServerVariableText(control, "HTTP_X_OVT_REQUIREDSTATEID"));
  const CJuxValue server = ServerStateId(transaction);
  // Empty for a value that is no string, which then equals no client id.
  const AnsiStr server_id = JuxLib::CJuxString::ToAnsiStr(server);
  // Sent before the early returns, so requests that match or are exempt are recorded as well.
  GetEngineTelemetryModule().SendParams(
      kEventZirkSsidInfo, kTelemetryLevelRequest, kTelemetrySingle,
      {active.GetChars(), required.GetChars(), server_id.GetChars()});

  if (JuxLib::IsEmptyValue(server)) return S_OK;
  // Comes before the exemptions, so an exempt request also gets the server's id on its control.
  control.SetStateId(server_id);
  if (IsXkdRequest(control) || active.IsEmpty()) return S_OK;
  const bool with_detail = !required.IsEmpty();
  if (server_id == (with_detail ? required : active)) return S_OK;
  *answered = true;
  return control.AnswerStateMismatch(with_detail, server);
}

bool IsXkdRequest(CZIRKControl& control) {
  // Only the first letter of "op" counts, in either case. "k" and "x" are enough by themselves,
  // while "d" also needs an ACTION that equals one of the exempt actions exactly.
  switch (WytGuiBase::AnsiChar::ToLower(QueryArgument(control, "op").GetChars()[0])) {
    case 'k':
    case 'x':
      return true;
    case 'd':
      return std::ranges::find(kStateExemptActions, QueryArgument(control, "ACTION").View()) !=
             kStateExemptActions.end();
    default:
      return false;
  }
}

HRESULT RedirectToStartObject(const CJuxTransaction& transaction, bool* answered,
                              CZIRKControl& control, const CJuxObject& application,
                              std::string_view ovtargs) {
  // Any other application, or a start application called with arguments, was asked for explicitly
  // and runs as it is.
  if (application.GetID() != JuxId_StartApplication || !ovtargs.empty()) return S_OK;
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const std::int64_t mode = StartMode(transaction, environment);
  const StartTarget start = mode == kStartModeEntryList
                                ? StartFromEntryList(transaction)
                                : StartFromProvider(transaction, environment, mode);
  // Without a start object the start application itself runs, so this is a success and not an
  // answer.
  if (!JuxLib::HasValue(start.object)) return S_OK;
  *answered = true;
  return control.SetLocationHeader(StartUrl(control, start).c_str());
}

HRESULT ReplaceApplicationWithoutState(CZIRKControl& control, CJuxObject* application) {
  HRESULT result = S_OK;
  bool has_state = false;
  // Goes through all the fields even after one was filled, so a read that fails later is still
  // reported.
  for (const std::string_view field : kClientStateFields) {
    AnsiStr value;
    result = control.GetFormValue(field, &value);
    // A failure ends the loop but not the function: the fields read so far decide on the
    // replacement, and the failed result is returned after it.
    if (FAILED(result)) break;
    has_state = has_state || !value.IsEmpty();
  }
  if (!has_state && std::ranges::find(kStatefulApplications, application->GetID()) !=
                        kStatefulApplications.end()) {
    *application = *JuxRef_StatelessStart();
  }
  return result;
}

HRESULT ReadHelpFlag(EngineState& state) {
  const APPControl& adapter = state.GetAppControl();
  // The child control is preferred when there is one, so the help flag lands there and not on the
  // outer control. With neither, there is nothing to set and the step succeeds.
  CZIRKControl* control = adapter.GetChild() != nullptr ? adapter.GetChild() : adapter.GetControl();
  if (control == nullptr) return S_OK;
  const auto dictionary = JuxLib::CJuxDictionary::FromValue(state.GetStateDictionary());
  control->SetHelp(dictionary.GetEntryValue("sys_help").ToBoolean());
  return S_OK;
}

// Attaches its own adapter to the running request, since the kernel passes no control. A failed
// attach is returned as an error, but an adapter without a control answers false.
OVT_EXPORT HRESULT OVTZIRKIsClientDebug(CJuxObject*, CJuxTransaction*, JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  APPControl adapter;
  if (HRESULT hr = AttachRunningRequest(adapter); FAILED(hr)) return hr;
  const CZIRKControl* control = adapter.GetControl();
  return SetBoolean(*method, control != nullptr && control->IsClientDebug());
}
