/*
 * Reads the error lines held in the call's transaction, adds one aggregate to them and writes the
 * whole list back. LeaveErrorLine does this work, and RegisterMessageActions binds it to its
 * action id so that expressions can reach it through the registry.
 */
#include "juxlib/messageactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

namespace JuxLib {
namespace {

constexpr ObjectId kCallContext = MakeId(1, 637);
constexpr std::uint32_t kErrorLinesVariable = 7;
constexpr ObjectId kMessageType = MakeId(1, 20189);
constexpr ObjectId kMessageText = MakeId(1, 20191);

HRESULT LeaveErrorLine(ActionContext& call) {
  const CJuxObject component = Store::Get().MakeObject(kCallContext);
  const CJuxObject type = Store::Get().MakeObject(kMessageType);
  CJuxAggregate line = CJuxRuntime::CreateAggregate(type);
  HRESULT result = line.SetAttributeValue(Store::Get().MakeObject(kMessageText),
                                          CJuxString::FromValue(GetParameterValue(call.method, 1)));
  CJuxValueArray lines;
  if (SUCCEEDED(result)) {
    result =
        lines.AssignOrEmpty(call.transaction.GetVariable(component, kErrorLinesVariable, type));
  }
  // The first failure in `result` skips the later steps, so nothing is written back unless the
  // list was both read and extended.
  if (SUCCEEDED(result)) result = lines.Append(line);
  // The handle writes the variable of the call's own transaction.
  CJuxTransaction transaction = call.transaction;
  if (SUCCEEDED(result))
    result = transaction.SetVariable(component, kErrorLinesVariable, type, lines);
  if (FAILED(result)) return result;
  // Answered last, so the caller sees true only once the line is stored.
  return SetParameter(call.method, 2, CJuxObject(), CJuxBoolean::FromBool(true));
}

}  // namespace

void RegisterMessageActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionLeaveErrorLine, LeaveErrorLine);
}

}  // namespace JuxLib
