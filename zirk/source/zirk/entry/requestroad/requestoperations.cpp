#include "entry/requestroad/requestoperations.h"

#include "appstate/statetelemetry.h"
#include "appstate/transactionstate.h"
#include "entry/requestroad/requestroad.h"
#include "entry/startstop/stopanswer.h"
#include "gate/requestgate.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "language/expressions/expressiontext.h"
#include "language/expressions/safeexpression.h"
#include "request/requesthistory.h"
#include "request/zirkcontrol.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

#include <string>
#include <vector>

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::string_view kExpressionPrefix = "evalexpr";

// Each "evalexpr" value that the gate lets run; the first failure ends it.
HRESULT EvaluateRequestExpressions(RequestRoad& road) {
  std::vector<AnsiStr> names;
  std::vector<AnsiStr> values;
  HRESULT result =
      road.control.GetRequestInput().SelectQueryArgumentsByPrefix(nullptr, names, values, 0);
  for (std::size_t i = 0; i < values.size() && SUCCEEDED(result); ++i) {
    if (!IsRequestExpression(values[i].View())) continue;
    const char* text = values[i].GetChars() + kExpressionPrefix.size();
    result = IsSafeExpression(text);
    if (FAILED(result)) break;
    CJuxValue out;
    result = EvaluateExpressionTextDirect(road.transaction, CJuxValue(), CJuxValue(), CJuxValue(),
                                          CJuxValue(), text, out);
  }
  return result;
}

void CallDirectly(RequestRoad& road) {
  AnsiStr method;
  road.Carry(road.control.GetQueryArgumentStatus("method", &method));
  RecordOperation(road, 'D', method.View());
  const EngineState state(road.runtime, road.transaction, road.control_value, road.application,
                          "IIS", 0);
  if (road.Good()) road.result = EvaluateRequestExpressions(road);
  if (!road.Good()) return;
  road.result = ObjectCallAction_DirectCall(
      road.user, road.transaction, road.control_value, JuxLib::CJuxInteger::FromInt64(road.result),
      JuxLib::CJuxString::FromValue(*JuxRef_StrBadRequest()), road.allowed_origin);
  road.answered_directly = true;
}

// The posted "tx", else the query's. A failed read is the result.
HRESULT ReadBackupArgument(RequestRoad& road, AnsiStr& tx) {
  const HRESULT posted = road.control.GetFormValue("tx", &tx);
  if (FAILED(posted)) return posted;
  if (!tx.IsEmpty()) return S_OK;
  const HRESULT queried = road.control.GetQueryArgumentStatus("tx", &tx);
  return FAILED(queried) ? queried : S_OK;
}

void KeepAlive(RequestRoad& road) {
  RecordOperation(road, 'K');
  AnsiStr tx;
  if (FAILED(ReadBackupArgument(road, tx))) {
    SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot get keepalive transaction backup");
    return;
  }
  LogStateValue(&road.control, "transaction  keepalive", tx.View());
  std::string restored;
  road.result =
      RestoreStateTransaction(&road.control, road.transaction, tx.View(), restored, false);
  if (!road.Good()) {
    SendEngineError<kEventZirkRestore>(
        "ProcessRequest: Cannot restore keepalive transaction backup");
    return;
  }
  std::string backup;
  road.result = BackupStateTransaction(&road.control, road.transaction, backup, true);
  if (!road.Good()) {
    SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot backup keepalive transaction");
    return;
  }
  road.control.SetBackupText(AnsiStr(backup));
}

void Discard(RequestRoad& road) {
  RecordOperation(road, 'X');
  AnsiStr tx;
  if (FAILED(ReadBackupArgument(road, tx)) || tx.IsEmpty()) {
    SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot get transaction backup");
    return;
  }
  LogStateValue(&road.control, "transaction (abort)", tx.View());
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored;
  road.result = RestoreStateTransaction(&road.control, fresh, tx.View(), restored, false);
  if (!road.Good()) {
    SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot restore transaction backup");
    return;
  }
  DropResult("removing the state of the discarded backup",
             CleanupState(&road.control, fresh, tx.View(), true, true));
  road.result = fresh.Abort();
  if (!road.Good()) SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot abort transaction");
}

void RunPage(RequestRoad& road) {
  RecordOperation(road, 'V');
  if (!IsValidObject(road.application)) {
    const HRESULT invalid = road.application.GetResult();
    road.result = FAILED(invalid) ? invalid : OLE_E_BLANK;
    SendEngineError<kEventZirkRequest>(
        "ProcessRequest: The argument ax, the application object, is missing or invalid");
    return;
  }
  road.result = ReplaceApplicationWithoutState(road.control, &road.application);
  if (!road.Good()) return;
  EngineState state(road.runtime, road.transaction, road.control_value, road.application, "IIS", 0);
  road.result = state.ProcessRequest(CJuxValue(), CJuxValue());
  if (road.Good() && state.Ended()) {
    road.result = WriteEndedRunAnswer(road.control_value, road.transaction);
  }
}

}  // namespace

bool IsRequestExpression(std::string_view value) { return value.starts_with(kExpressionPrefix); }

void RecordOperation(RequestRoad& road, char letter, std::string_view method) {
  GetEngineStateCache()->operation = letter;
  HistorySetOperation(road.control, letter, method);
}

void RunOperation(RequestRoad& road) {
  switch (OperationLetter(road.operation.View())) {
    case 'D':
      CallDirectly(road);
      return;
    case 'K':
      if (road.Good()) KeepAlive(road);
      return;
    case 'X':
      if (road.Good()) Discard(road);
      return;
    default:
      if (road.Good()) RunPage(road);
  }
}
