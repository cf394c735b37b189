/*
 * Starts an application in a transaction of its own for the current user. The order matters: the
 * variables are carried over first, then "cm" is set, and only then does the kernel action run, so
 * it sees both.
 */
#include "generation/answers/resultapplication.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxValue;

namespace {

// The close mode every result application is started with.
constexpr std::int64_t kResultCloseMode = 2;

// The context transaction's variables, when the kernel hands them out, go
// to `started`; a failure leaves it without them.
void CarryVariables(const JuxLib::CJuxTransaction& from, const JuxLib::CJuxTransaction& started) {
  // Neither a failed save nor a failed restore reaches the caller, so the application starts
  // either way.
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue variables = JuxLib::CJuxValueArray();
  if (FAILED(ObjectCallAction_SaveTransactionVariables(user, from, variables))) return;
  ObjectCallAction_RestoreTransactionVariables(user, started, variables);
}

// Gives an interface value in both cases, so the action's argument keeps its type when the adapter
// or its control is null.
CJuxValue RequestValue(const ViewProcessContext& context) {
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  return control != nullptr ? CJuxValue(JuxLib::CJuxInterface::FromPointer(control->AsUnknown()))
                            : CJuxValue(JuxLib::CJuxInterface());
}

}  // namespace

HRESULT SetParameterEntry(JuxLib::CJuxDictionary& parameters, const char* key,
                          const CJuxValue& value) {
  // A value "x" is stored as the list {"x"}, never bare.
  return parameters.SetEntry(key, JuxLib::CJuxValueArray::FromValues(&value, 1));
}

HRESULT StartResultApplication(ViewProcessContext& context, const JuxLib::CJuxObject& application,
                               JuxLib::CJuxDictionary& parameters) {
  // Lives until the function returns and so spans the whole action.
  const JuxLib::CJuxTransaction started(JuxLib::CJuxTransaction::kCreateNew);
  CarryVariables(context.transaction, started);
  // Written into the caller's dictionary: a "cm" of 7 that came along is 2 when the action reads
  // it.
  const HRESULT set =
      SetParameterEntry(parameters, "cm", JuxLib::CJuxInteger::FromInt64(kResultCloseMode));
  if (FAILED(set)) return set;
  return ObjectCallAction_StartResultApplication(JuxLib::CJuxRuntime::GetCurrentUser(), started,
                                                 RequestValue(context), application, parameters);
}
