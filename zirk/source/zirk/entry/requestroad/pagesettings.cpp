/*
 * Puts the page's settings into the control and the transaction, one step after another on the
 * shared road. A step that fails leaves its failure in road.result, and the later steps ask Good()
 * again before they run, so the first failure ends the set-up. The user event is the exception and
 * goes out either way. Problems in mere logging are dropped and do not fail the request.
 */
#include "entry/requestroad/pagesettings.h"

#include "appstate/statetelemetry.h"
#include "entry/requestroad/requestlanguage.h"
#include "entry/requestroad/requestroad.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/wholenumber.h"
#include "input/definedattribute.h"
#include "juxlib/juxruntime.h"
#include "request/zirkcontrol.h"

#include <cstdint>

using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The transaction variable slots the road writes.
constexpr std::uint32_t kArgumentTextSlot = 1;
constexpr std::uint32_t kAllRolesSlot = 24;

// The "fx" argument wins, then the user environment's number, then its default flag as 1 or 0. A
// number that is set decides alone: 0 or a negative one gives 0 without a look at the flag.
std::uint32_t ReadFx(RequestRoad& road) {
  AnsiStr fx;
  if (road.control.GetQueryArgumentStatus("fx", &fx) == S_OK) return WholeUIntOrZero(fx.View());
  const CJuxObject environment = CJuxRuntime::GetCurrentUserEnvironment();
  if (!IsValidObject(environment)) return 0;
  const CJuxValue number = ReadDefinedAttribute(road.transaction, environment, *JuxRef_envfx());
  if (JuxLib::HasValue(number) && SUCCEEDED(number.GetResult())) {
    return number.ToInteger() > 0 ? static_cast<std::uint32_t>(number.ToInteger()) : 0;
  }
  const CJuxValue flag =
      ReadDefinedAttribute(road.transaction, environment, *JuxRef_envfxdefault());
  return JuxLib::HasValue(flag) && SUCCEEDED(flag.GetResult()) && flag.ToBoolean() ? 1 : 0;
}

void StoreArgumentText(RequestRoad& road) {
  if (road.argument_text.IsEmpty()) return;
  road.result = road.control.SetArgumentText(road.argument_text);
  if (!road.Good()) return;
  JuxLib::CJuxTransaction transaction = road.transaction;
  JuxLib::CJuxValueArray text;
  road.result = text.Append(JuxLib::CJuxString::FromCStr(road.argument_text.GetChars()));
  if (!road.Good()) return;
  road.result =
      transaction.SetVariable(*JuxRef_TxVarEngine(), kArgumentTextSlot, *JuxRef_String(), text);
}

// Reading stops at the first part that fails, and that failure fails the request; the log is
// written only when all four parts were read.
void LogPostedStateParts(RequestRoad& road) {
  AnsiStr parts[4];
  const char* names[4] = {"s2", "s3", "s4", "s5"};
  for (int i = 0; i < 4 && road.Good(); ++i) {
    if (HRESULT read = road.control.GetFormValue(names[i], &parts[i]); FAILED(read)) {
      road.result = read;
    }
  }
  if (road.Good()) {
    DropResult("logging the posted state parts",
               LogStateValues(&road.control, parts[0].View(), parts[1].View(), parts[2].View(),
                              parts[3].View()));
  }
}

void MarkAllRoles(RequestRoad& road) {
  JuxLib::CJuxTransaction transaction = road.transaction;
  JuxLib::CJuxValueArray all;
  road.result = all.Append(JuxLib::CJuxBoolean::FromBool(true));
  if (!road.Good()) return;
  road.result =
      transaction.SetVariable(*JuxRef_TxVarKernel(), kAllRolesSlot, *JuxRef_Boolean(), all);
}

}  // namespace

void SendUserEvent(const RequestRoad& road) {
  if (!IsValidObject(road.user)) return;
  const CJuxObject group = CJuxRuntime::GetCurrentUserRoleGroup();
  // Without a valid role group the unit stays an empty object, so the event still carries its six
  // ids in the same order.
  const CJuxObject unit =
      IsValidObject(group)
          ? CJuxObject::FromValue(group.GetAttributeValue(road.transaction, *JuxRef_orgunit()))
          : CJuxObject();
  GetEngineTelemetryModule().SendParams(
      kEventUser, 0, kTelemetrySingle,
      {road.user.GetID(), CJuxRuntime::GetCurrentWorkstation().GetID(),
       CJuxRuntime::GetCurrentDomain().GetID(), group.GetID(),
       CJuxRuntime::GetCurrentUserRolePosition().GetID(), unit.GetID()});
}

void SetUpPage(RequestRoad& road) {
  if (road.Good()) {
    road.control.SetFx(ReadFx(road));
    road.result = S_OK;
  }
  if (road.Good()) StoreArgumentText(road);
  if (road.Good()) {
    AnsiStr refresh;
    road.Carry(road.control.GetQueryArgumentStatus("refreshpending", &refresh));
    // Any text sets the flag, so "refreshpending=0" does too.
    if (!refresh.IsEmpty()) road.control.SetRefreshPending();
  }
  if (road.Good()) SetRequestLanguage(road);
  if (road.Good()) SetRequestLocale(road);
  SendUserEvent(road);
  if (road.Good() && road.all_roles) MarkAllRoles(road);
  if (road.Good() && !road.IsDirect()) LogPostedStateParts(road);
}
