#include "entry/requestroad/requestlogin.h"

#include "entry/requestroad/requestroad.h"
#include "gate/contentcookies.h"
#include "gate/requestgate.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/dispatcherusecase.h"
#include "steps/state/engstate.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// A non-empty list of refusals from the host fails the request.
HRESULT AskHostForRefusals(RequestRoad& road) {
  ComPtr<IWSInOutInternal> internal;
  IWSInOut* host = road.control.GetHost();
  if (host == nullptr || FAILED(host->QueryInterface(IWSInOutInternal::kIid, internal.PutVoid()))) {
    return E_NOINTERFACE;
  }
  WSTextList refusals;
  const HRESULT asked = internal->GetRequestRefusals(&refusals);
  const bool refused = SUCCEEDED(asked) && refusals.count != 0;
  ClearTextList(&refusals);
  if (!refused) return S_OK;
  JuxLib::CJuxResult result;
  return result.SetError(
      *JuxRef_ErrRequestRefusedByHost(),
      {JuxLib::CJuxString::GetChars(JuxRef_EngineLibraryName()->GetReference(false))});
}

void CallLogin(RequestRoad& road) {
  TimedEvent login = TimeEngineOperation<kEventZirkLogin>();
  login.Begin();
  const EngineState state(road.runtime, road.transaction, road.control_value, road.application,
                          "IIS", 0);
  road.result = ObjectCallAction_LoginProcedure(road.dispatcher, road.transaction,
                                                road.control_value, road.application);
  if (!road.Good()) SendEngineError<kEventZirkLogin>("ProcessRequest: Login procedure failed");
}

bool IsTrue(const CJuxValue& value) {
  return JuxLib::HasValue(value) && SUCCEEDED(value.GetResult()) && value.ToInteger() != 0;
}

// Role entries that name a role (their text is not empty).
int CountNamedRoles(const CJuxValue& entries) {
  int named = 0;
  for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(entries);
       entry != JuxLib::ValueArrayEnd(entries); ++entry) {
    const auto aggregate = JuxLib::CJuxAggregate::FromValue(*entry);
    if (*JuxLib::CJuxString::GetChars(AggregateGetString_tokensecret(aggregate)) != 0) ++named;
  }
  return named;
}

void SelectRole(RequestRoad& road) {
  CJuxValue selection;
  road.result =
      ReadConfigValue(road.transaction, road.configuration, *JuxRef_roleselection(), selection);
  if (!road.Good() || !IsTrue(selection)) return;
  const EngineState state(road.runtime, road.transaction, road.control_value, road.application,
                          "IIS", 0);
  CJuxValue entries = JuxLib::CJuxValueArray();
  road.result = ObjectCallAction_GetRoleEntries(
      road.user, road.transaction, JuxLib::CJuxValueArray(), entries, JuxLib::CJuxValueArray(),
      JuxLib::CJuxBoolean::FromBool(true), JuxLib::CJuxEnum::FromInt64(1),
      JuxLib::CJuxEnum::FromInt64(0), JuxLib::CJuxString::FromCStr(""),
      JuxLib::CJuxString::FromCStr(""), JuxLib::CJuxInteger::FromInt64(0));
  if (!road.Good() || entries.GetValueCount() < 2) return;
  if (JuxLib::CJuxRuntime::GetCurrentUserRolePosition() == *JuxRef_AllRolesPosition()) return;
  if (CountNamedRoles(entries) >= 2) road.application = *JuxRef_RoleSelection();
}

}  // namespace

void ReadRoadArguments(RequestRoad& road) {
  CZIRKControl& control = road.control;
  RequestInput& input = control.GetRequestInput();
  road.result = input.LoadQuery();
  road.dispatcher = input.GetQueryArgumentObject("dx", *JuxRef_Dispatcher());
  road.application = input.GetQueryArgumentObject("ax", *JuxRef_WebApplication());
  road.Carry(control.GetQueryArgumentStatus("op", &road.operation));
  road.Carry(control.GetQueryArgumentStatus("ovtargs", &road.ovtargs));
  WytGuiBase::AnsiStr unused;
  if (!IsValidObject(road.application) && control.GetQueryArgumentStatus("mx", &unused) == S_OK) {
    road.application = *JuxRef_MenuStart();
  }
  if (!IsValidObject(road.application) && control.GetQueryArgumentStatus("bx", &unused) == S_OK) {
    road.application = *JuxRef_BrowseStart();
  }
  road.Carry(ReadClientDebugArgument(road.transaction, control));
  if (road.Good() && !road.IsDirect()) road.result = AskHostForRefusals(road);
  road.configuration = *JuxRef_DefaultWebConfiguration();
}

void LogIn(RequestRoad& road) {
  if (!road.Good()) return;
  if (!IsValidObject(road.dispatcher)) {
    road.dispatcher = GetUserDispatcher(road.transaction);
    if (road.dispatcher == *JuxRef_DefaultDispatcher() && road.control.IsClientDebug()) {
      road.dispatcher = *JuxRef_DebugDispatcher();
    }
  }
  road.result = road.control.SetProfileObject(road.dispatcher);
  if (!road.Good()) return;
  CallLogin(road);
  if (road.Good()) SelectRole(road);
  if (road.Good()) {
    road.result =
        CheckContentSwitchCookie(road.transaction, road.control, road.configuration, road.user);
  }
}
