#include "appstate/clientstateparts.h"
#include "appstate/returnedstatepart.h"
#include "appstate/staterestoreerror.h"
#include "appstate/stateserviceconfig.h"
#include "appstate/transactionrestoreerror.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/loggable.h"
#include "h/transactionvariables.h"
#include "input/numberlist.h"
#include "juxlib/juxruntime.h"
#include "juxlib/lock.h"
#include "request/serialcontext.h"
#include "request/statusrecordlock.h"
#include "state/writtenparts.h"
#include "steps/scopes/transactionscope.h"
#include "steps/state/engstate.h"
#include "wytgui/clock.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// A branch expression longer than this goes to telemetry cut, with "...".
constexpr std::size_t kBranchExpressionShown = 50;
constexpr std::size_t kTransactionHead = 75;
// The request kind of an XML transformation.
constexpr std::int32_t kXmlTransformKind = 4;
// The client command whose transaction restore sets the kernel's restore
// flag, and the one whose failed setup check drops the restored changes.
constexpr std::string_view kRestoreFlagCommand = "5025";
constexpr std::string_view kUpdateCommand = "5003";
constexpr std::string_view kUpdateExpression = "UPDATECM";

// Neither unset nor blank: any tag but 0 and 127.
bool IsSetWord(const CJuxValue& value) {
  return value.GetTag() != JuxLib::JuxTag::kUnset && value.GetTag() != JuxLib::JuxTag::kStatus;
}

// The state parts and the client command of one request, as posted.
struct PostedState {
  std::string s1, s2, s3, s4, s5;
  std::string p1, p2, p3;
  // What arrived, before the state service replaced any key.
  std::size_t s2_bytes = 0;
  std::size_t s3_bytes = 0;
  std::string transaction_head;
  // The parts "s1" names as written with it, when it names them.
  std::string written;
  bool names_parts = false;
};

HRESULT ReadPosted(CZIRKControl* control, const char* name, std::string& text) {
  if (control == nullptr) return E_POINTER;
  AnsiStr value;
  const HRESULT status = control->GetFormValue(name, &value);
  if (FAILED(status)) return status;
  text = value.View();
  return S_OK;
}

// "s2" to "s5" in order, stopping at the first failure; then the command's
// "p1" to "p3", whose failures leave them empty.
HRESULT ReadStateParts(CZIRKControl* control, PostedState& posted) {
  const std::pair<const char*, std::string*> parts[] = {
      {"s2", &posted.s2}, {"s3", &posted.s3}, {"s4", &posted.s4}, {"s5", &posted.s5}};
  HRESULT result = S_OK;
  for (const auto& [name, text] : parts) {
    result = ReadPosted(control, name, *text);
    if (FAILED(result)) break;
  }
  ReadPosted(control, "p1", posted.p1);
  ReadPosted(control, "p2", posted.p2);
  ReadPosted(control, "p3", posted.p3);
  return result;
}

void SendRequestInfo(const PostedState& posted) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  if (!module.Active()) return;
  const std::string expression = posted.p3.size() > kBranchExpressionShown
                                     ? posted.p3.substr(0, kBranchExpressionShown - 3) + "..."
                                     : posted.p3;
  module.SendParams(kEventRequestInfo, kTelemetryLevelState, kTelemetrySingle,
                    {"Branch Id", posted.p1});
  module.SendParams(kEventRequestInfo, kTelemetryLevelState, kTelemetrySingle,
                    {"Branch Index:", posted.p2});
  module.SendParams(kEventRequestInfo, kTelemetryLevelState, kTelemetrySingle,
                    {"Branch Expression:", expression});
}

// The response's content type by the request kind.
const char* ContentTypeOf(std::int32_t kind) {
  switch (kind) {
    case CZIRKControl::kPageLoad:
    case CZIRKControl::kOtherXhr:
      return "text/html; charset=utf-8";
    case kXmlTransformKind:
      return "text/xml; charset=utf-8";
    default:
      return "application/json; charset=utf-8";
  }
}

// A state part as it came back: its tag verified against the page of the
// parts before it, the verified text, or the failed state restore.
HRESULT OpenPart(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction, StatePart part,
                 std::int64_t validity, std::string& page_id, std::string& text) {
  if (text.empty()) return S_OK;
  std::string opened;
  const HRESULT status =
      OpenReturnedStatePart(control, transaction, part, validity, page_id, text, opened);
  if (SUCCEEDED(status)) text = std::move(opened);
  return status;
}

// "s1" and "s5" opened as the parts of one page, against the configured
// validity, read once for both.
HRESULT OpenPathParts(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                      PostedState& posted, std::string& page_id) {
  if (posted.s1.empty() && posted.s5.empty()) return S_OK;
  StateServiceSettings settings;
  if (const HRESULT read = GetStateServiceSettings(control, transaction, settings); FAILED(read)) {
    return read;
  }
  const std::int64_t validity = TagValidity(settings.transaction_validity);
  const HRESULT result =
      OpenPart(control, transaction, StatePart::kS1, validity, page_id, posted.s1);
  if (FAILED(result)) return result;
  return OpenPart(control, transaction, StatePart::kS5, validity, page_id, posted.s5);
}

// Whether the restored state asks for a scope of its own: "txisclone" of
// the saved transaction variables.
bool IsCloneScope(const std::string& s5) {
  CJuxDictionary variables = JuxLib::CJuxRuntime::CreateDictionary();
  if (FAILED(variables.Restore(s5.c_str()))) return false;
  return variables.GetEntryValue("txisclone").ToBoolean();
}

// The receive-side records of the host's status record.
void RecordReceiveDone(RequestStatusRecord* status) {
  StatusRecordLock record(status, "HistorySetRecvDone");
  if (record) record->receive_done_ticks = WytGuiBase::GetClockTicks();
}

void RecordReceiveDetail(RequestStatusRecord* status, const PostedState& posted) {
  StatusRecordLock record(status, "HistorySetRecvDetail");
  if (!record) return;
  const TelemetryModule& module = GetEngineTelemetryModule();
  if (module.Active()) {
    // The head of a transaction text is bearer-like: it goes out loggable.
    module.SendParams(
        kEventReceiveSizeDetail, kTelemetryLevelRequest, kTelemetrySingle,
        {static_cast<std::int64_t>(posted.s3_bytes), static_cast<std::int64_t>(posted.s2_bytes),
         LoggableSecret(posted.transaction_head)});
  }
  record->s3_received = posted.s3_bytes;
  record->s2_received = posted.s2_bytes;
}

// What the restore reads and writes of one engine state.
struct RestoreTarget {
  const CJuxValue& call_value;
  JuxLib::CJuxTransaction transaction;  // the engine state's, shared
  CJuxValue& index_path;
  CJuxValue& state_dictionary;
  ContinuedStates& continued;
  APPControl& adapter;
  const JuxLib::CJuxObject& application;  // the one the request's address names
  EngineState* previous;
};

// The direct path: the caller's object and dictionary, no request
// arguments.
HRESULT RestoreGiven(RestoreTarget& target, const CJuxValue& dictionary) {
  target.state_dictionary = dictionary;
  JuxLib::CJuxValueArray path;
  target.index_path = std::move(path);
  CZIRKControl* control = target.adapter.DataControl();
  if (control == nullptr) return E_POINTER;
  control->ClearRequestArguments();
  return S_OK;
}

// The user agent of the request this one nests in.
void TakeOverUserAgent(const RestoreTarget& target) {
  if (target.previous == nullptr) return;
  CZIRKControl* outer = target.previous->GetAppControl().GetControl();
  CZIRKControl* own = target.adapter.GetControl();
  if (outer == nullptr) return;
  AnsiStr user_agent;
  {
    const JuxLib::JuxSection serial(kSerialContext);
    if (FAILED(outer->GetUserAgent(&user_agent))) return;
  }
  if (own == nullptr) return;
  const JuxLib::JuxSection serial(kSerialContext);
  own->SetUserAgent(user_agent);
}

// Steps 4 and 5: the content type, then the posted form.
HRESULT PrepareResponse(RestoreTarget& target) {
  CZIRKControl* data = target.adapter.DataControl();
  const std::int32_t kind = data != nullptr ? data->GetResponseKind() : CZIRKControl::kXhrRequest;
  HRESULT result = target.adapter.SetContentType(AnsiStr(ContentTypeOf(kind)));
  if (FAILED(result)) return result;
  CZIRKControl* control = target.adapter.GetControl();
  if (control == nullptr) return E_POINTER;
  result = control->LoadPostedForm(CJuxValue());
  if (SUCCEEDED(result)) RecordReceiveDone(target.adapter.HistoryRecord());
  return result;
}

// Step 10 with the tag checks: the index path from "s1" (without the parts
// it names, kept for CheckWholePage), and "s1" and "s5" opened as the parts
// of one page.
HRESULT RestoreIndexPath(RestoreTarget& target, PostedState& posted, std::string& page_id) {
  CZIRKControl* control = target.adapter.GetControl();
  HRESULT result = ReadPosted(control, "s1", posted.s1);
  if (SUCCEEDED(result)) result = OpenPathParts(control, target.transaction, posted, page_id);
  if (FAILED(result)) return result;
  posted.s2_bytes = posted.s2.size();
  posted.s3_bytes = posted.s3.size();
  posted.transaction_head = posted.s3.substr(0, kTransactionHead);
  const std::optional<PathPart> split = SplitPathPart(posted.s1);
  const std::string_view path_text = split ? split->path : std::string_view(posted.s1);
  if (split) posted.written = split->written;
  posted.names_parts = split.has_value();
  // Before any part is taken from the state service: parts posted to
  // another application's address leave its entries alone.
  if (split && split->application != target.application.GetAddress().GetChars()) {
    return ReportRefusedStatePart(control, target.transaction, StatePart::kS1,
                                  "it belongs to another application");
  }
  JuxLib::CJuxValueArray path;
  result = SplitNumberList(path_text, path);
  if (FAILED(result)) {
    return ReportStateRestoreFailure(control, target.transaction, path_text, "", result);
  }
  target.index_path = std::move(path);
  return S_OK;
}

// Once the parts verified as one page's: every part that page wrote came
// back, or the failed state restore names the first missing one.
HRESULT CheckWholePage(RestoreTarget& target, const PostedState& posted) {
  CZIRKControl* control = target.adapter.GetControl();
  if (!posted.s1.empty() && !posted.names_parts) {
    return ReportRefusedStatePart(control, target.transaction, StatePart::kS1,
                                  "it names no parts of its page");
  }

  const std::optional<StatePart> missing =
      MissingPart({posted.s1, posted.s2, posted.s3, posted.s4, posted.s5}, posted.written);
  if (!missing) return S_OK;
  return ReportRefusedStatePart(control, target.transaction, *missing,
                                "its page wrote it, but it did not come back");
}

// Step 12: the state dictionary from "s2", made private.
HRESULT RestoreStateDictionary(RestoreTarget& target, const PostedState& posted) {
  CJuxDictionary state = CJuxDictionary::FromValue(target.state_dictionary);
  if (!posted.s2.empty()) {
    if (HRESULT hr = state.Restore(posted.s2.c_str()); FAILED(hr)) {
      return ReportStateDictionaryRestoreFailure(hr, posted.s2);
    }
  }
  const HRESULT result = state.Split();
  target.state_dictionary = state;
  return result;
}

// Step 13: the transaction from "s3", or a scope of its own for a clone;
// then its variables from "s5".
HRESULT RestoreTransaction(RestoreTarget& target, const PostedState& posted) {
  HRESULT result = S_OK;
  CZIRKControl* control = target.adapter.DataControl();
  if (!posted.s3.empty()) {
    if (control == nullptr) return E_POINTER;
    const bool restore_flag = posted.p1 == kRestoreFlagCommand;
    result = target.transaction.Restore(posted.s3, restore_flag ? 1 : 0);
    if (FAILED(result)) {
      result = ReportTransactionRestoreFailure(control, target.transaction, result, posted.s3);
    }
    CZIRKControl* request = target.adapter.GetControl();
    const CJuxValue language = request != nullptr ? request->RequestLanguage() : CJuxValue();
    if (SUCCEEDED(result) && JuxLib::HasValue(language) &&
        JuxLib::CJuxObject::FromValue(language) != JuxLib::CJuxRuntime::GetCurrentUserLanguage()) {
      ObjectCallAction_SetLanguage(JuxLib::CJuxRuntime::GetCurrentUser(), target.transaction,
                                   language);
    }
  } else if (!posted.s5.empty() && IsCloneScope(posted.s5)) {
    result = OpenTransactionScope(target.transaction, control != nullptr && control->IsStepTrace(),
                                  false);
  }
  if (!posted.s5.empty()) RestoreTransactionVariables(target.transaction, posted.s5.c_str());
  return result;
}

// Step 14: the requirement text the client sent with its state.
HRESULT CheckRequirement(RestoreTarget& target, const PostedState& posted) {
  CJuxDictionary state = CJuxDictionary::FromValue(target.state_dictionary);
  const CJuxValue requirement = state.GetEntryValue("sys_swcreq");
  if (!JuxLib::HasValue(requirement)) return S_OK;
  const std::string text = JuxLib::CJuxString::GetChars(requirement);
  if (const HRESULT cleared = state.ClearEntry("sys_swcreq"); FAILED(cleared)) return cleared;
  CZIRKControl* control = target.adapter.GetControl();
  const HRESULT result = EngineState::SetupState(target.transaction, text,
                                                 control != nullptr && control->IsClientDebug());
  if (FAILED(result) && !posted.s3.empty() && posted.p1 == kUpdateCommand && posted.p2.empty() &&
      posted.p3 == kUpdateExpression) {
    target.transaction.Abort();
  }
  return result;
}

// Step 15: the client's server version, for a script request that brought
// no state.
HRESULT CheckServerVersion(RestoreTarget& target) {
  AnsiStr text;
  // A version that cannot be read is not checked, as one not sent.
  DropResult("reading the client's server version", target.adapter.GetQueryValue("sv", &text));
  if (text.IsEmpty()) return S_OK;
  WytGuiBase::Version version;
  version.Parse(text.View());
  return EngineState::SetupState(version);
}

// Steps 9 to 17, between the restore's begin and end events.
HRESULT RestoreParts(RestoreTarget& target, PostedState& posted, HRESULT result) {
  TimedEvent timed = TimeEngineOperation<kEventZirkRestore>();
  timed.Begin();
  if (FAILED(result)) return result;
  std::string page_id;
  result = RestoreIndexPath(target, posted, page_id);
  if (FAILED(result)) return result;
  result = UpdateStates(target.adapter.DataControl(), target.transaction, posted.s2, posted.s3,
                        posted.s4, &page_id, &target.continued);
  if (SUCCEEDED(result)) result = CheckWholePage(target, posted);
  if (SUCCEEDED(result)) result = RestoreStateDictionary(target, posted);
  if (SUCCEEDED(result)) result = RestoreTransaction(target, posted);
  if (FAILED(result)) return result;
  if (!posted.s2.empty()) return CheckRequirement(target, posted);
  CZIRKControl* data = target.adapter.DataControl();
  if (data != nullptr && data->GetResponseKind() != CZIRKControl::kPageLoad) {
    return CheckServerVersion(target);
  }
  return S_OK;
}

// The restore path: the state the page brought back.
HRESULT RestorePosted(RestoreTarget& target) {
  if (HRESULT hr = target.call_value.GetResult(); FAILED(hr)) return hr;
  HRESULT result = target.call_value.GetTag() == JuxLib::JuxTag::kInterface
                       ? target.adapter.AttachValue(target.call_value)
                       : target.adapter.Attach(nullptr);
  if (FAILED(result)) return result;
  if (IsSetWord(target.state_dictionary)) return S_OK;
  target.state_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  if (HRESULT hr = target.state_dictionary.GetResult(); FAILED(hr)) return hr;

  TakeOverUserAgent(target);
  PostedState posted;
  result = PrepareResponse(target);
  if (SUCCEEDED(result)) {
    result = ReadStateParts(target.adapter.GetControl(), posted);
    SendRequestInfo(posted);
  }
  result = RestoreParts(target, posted, result);
  if (FAILED(result)) return result;
  RecordReceiveDetail(target.adapter.HistoryRecord(), posted);
  return S_OK;
}

}  // namespace

HRESULT EngineState::RestoreRequestState(const CJuxValue& object, const CJuxValue& dictionary,
                                         bool* new_start) {
  RestoreTarget target{call_value_,       transaction_, index_path_,  state_dictionary_,
                       continued_states_, app_control_, application_, previous_};
  const bool given = IsSetWord(object) && !object.IsNullReference();
  const HRESULT result = given ? RestoreGiven(target, dictionary) : RestorePosted(target);
  if (FAILED(result)) return result;
  *new_start = JuxLib::IsEmptyValue(index_path_);
  return result;
}

HRESULT EngineState::ApplyTraceSetting() {
  const CJuxDictionary state = CJuxDictionary::FromValue(state_dictionary_);
  if (!state.GetEntryValue("sys_trace").ToBoolean()) return S_OK;
  if (CZIRKControl* control = app_control_.DataControl()) control->SetStepTrace(true);
  return S_OK;
}
