// OVTZIRKStopping: the end of an application the kernel ran for a request.
#include "entry/startstop/startstopusecases.h"
#include "entry/startstop/stopanswer.h"
#include "gate/returnurl.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "language/jse/dictionaryentry.h"
#include "request/appcontrol.h"
#include "steps/scopes/enginetxvariable.h"
#include "steps/state/engstate.h"
#include "viewcache/postcommitapplication.h"
#include "wytgui/trace.h"

#include <optional>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

std::optional<std::int64_t> ReadCloseMode(const CJuxDictionary& start, const char* key) {
  const CJuxValue mode = start.GetEntryValue(key);
  if (!JuxLib::HasValue(mode)) return std::nullopt;
  return mode.ToInteger();
}

// The dictionary's return value when it passes the return-URL checks.
ReturnTarget ReadReturnTarget(const CJuxDictionary& start) {
  const std::string address = JuxLib::CJuxString::GetChars(start.GetEntryValue("ru"));
  if (address.empty() || IsAllowedScriptReturnUrl(address)) return SplitReturnUrl(address);
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "Stopping: ignore unsafe argument:%s = %s", "ru", address.c_str());
  return {};
}

// What the request says of the refresh and the sound, and what the run's
// transaction adds before it is committed.
void ReadRefresh(CZIRKControl* request, const CJuxTransaction& transaction, bool commit,
                 StopAnswer& answer) {
  if (request != nullptr) {
    answer.refresh = request->IsRefreshPending();
    answer.sound = request->Sound();
  } else {
    SetStatusValue(answer.sound, E_POINTER);
  }
  if (commit && transaction.IsModified()) {
    answer.refresh = true;
    if (JuxLib::IsEmptyValue(answer.sound)) answer.sound = JuxLib::CJuxEnum::FromInt64(1);
  }
  const CJuxObject& engine = *JuxRef_TxVarEngine();
  if (transaction.HasVariableValue(engine, kTxSlotPendingChanges, *JuxRef_Boolean())) {
    answer.refresh =
        transaction.GetVariableValue(engine, kTxSlotPendingChanges, *JuxRef_Boolean()).ToBoolean();
  }
}

// Runs the application queued for after the commit in an engine state of
// its own; its page is the answer.
HRESULT RunPostCommitApplication(const CJuxValue& request_value, CZIRKControl& request,
                                 const CJuxObject& application, const CJuxValue& parameters,
                                 const StopAnswer& answer, const CJuxDictionary& start) {
  const std::optional<std::int64_t> mode = ReadCloseMode(start, "cm");
  const std::optional<std::int64_t> fallback = ReadCloseMode(start, "cm0");
  HRESULT result = S_OK;
  if (mode) {
    const CJuxValue value = JuxLib::CJuxInteger::FromInt64(*mode);
    result = SetDictionaryEntry(parameters, "cm", value);
    if (SUCCEEDED(result)) result = SetDictionaryEntry(parameters, "cm0", value);
  } else if (fallback) {
    result = SetDictionaryEntry(parameters, "cm0", JuxLib::CJuxInteger::FromInt64(*fallback));
  }
  if (FAILED(result)) return result;
  request.StoreRefreshPending(answer.refresh);
  const CJuxTransaction own(CJuxTransaction::kCreateNew);
  EngineState state(JuxLib::CJuxRuntime::BootStatic(), own, request_value, application,
                    JuxLib::CJuxValueArray(), parameters);
  return state.ProcessRequest(CJuxValue(), CJuxValue());
}

// Each deletion in a transaction of its own, so that one that fails keeps
// none of its changes and leaves the others be.
void DeleteObjects(const CJuxDictionary& start) {
  const CJuxValue objects = start.GetEntry("sys_objectstodelete");
  for (const CJuxValue* value = JuxLib::CJuxValueArray::GetData(objects);
       value != JuxLib::ValueArrayEnd(objects); ++value) {
    if (value->GetTag() != JuxLib::JuxTag::kObject || JuxLib::IsEmptyValue(*value)) continue;
    const CJuxObject object = CJuxObject::FromValue(*value);
    CJuxTransaction own(CJuxTransaction::kCreateNew);
    const HRESULT deleted = ObjectCallAction_DeleteObject(object, own);
    if (SUCCEEDED(deleted)) {
      own.Commit();
      continue;
    }
    own.Abort();
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "Stopping: cannot delete %s: 0x%08x", object.GetAddress().GetChars(),
                          static_cast<unsigned>(deleted));
  }
}

// Steps 1 to 4 of the stop: what the answer says, the commit, and the
// application or the answer that follows it.
HRESULT EndRun(const CJuxValue& request_value, APPControl& adapter, CJuxTransaction& transaction,
               const CJuxDictionary& start) {
  CZIRKControl* request = adapter.DataControl();
  StopAnswer answer;
  answer.client_script = std::string(adapter.TakeClientScript().View());
  answer.events_text = std::string(adapter.TakeQueuedEvents().View());
  const ReturnTarget target = ReadReturnTarget(start);
  answer.script_callback = target.script_callback;
  answer.json_callback = target.json_callback;
  answer.address = target.address;
  answer.start = start;
  const bool commit = start.GetEntryValue("commit").ToBoolean();
  ReadRefresh(request, transaction, commit, answer);
  HRESULT noted = S_OK;
  if (start.HasEntry("sys_postcommitui")) {
    noted = adapter.SetPostCommitUI(start.GetEntryValue("sys_postcommitui"), CJuxValue());
  }
  const HRESULT ended = commit ? transaction.Commit() : transaction.Abort();
  if (FAILED(noted)) return noted;
  CJuxObject application;
  CJuxValue parameters;
  if (SUCCEEDED(ended) &&
      TakePostCommitApplication(request, transaction, application, parameters) == S_OK &&
      JuxLib::HasValue(application)) {
    return RunPostCommitApplication(request_value, *request, application, parameters, answer,
                                    start);
  }
  if (FAILED(ended)) return ended;
  answer.close_mode = ReadCloseMode(start, "cm");
  if (!answer.close_mode) answer.close_mode = ReadCloseMode(start, "cm0");
  if (const HRESULT read = adapter.GetQueuedEvents(&answer.event_names, &answer.event_arguments,
                                                   &answer.event_flags);
      FAILED(read)) {
    return read;
  }
  return WriteStopAnswer(adapter, transaction, answer);
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKStopping(CJuxObject*, CJuxTransaction* transaction,
                                   JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxDictionary start;
  if (HRESULT read = ReadStartDictionary(*method, start); FAILED(read)) return read;
  const CJuxValue request_value = JuxLib::GetParameterValue(*method, 1, *JuxRef_Interface());
  APPControl adapter;
  if (HRESULT attached = adapter.AttachValue(request_value); FAILED(attached)) return attached;
  const HRESULT result = EndRun(request_value, adapter, *transaction, start);
  DeleteObjects(start);
  return result;
}
