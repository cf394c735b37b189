#include "steps/commitroot.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "state/variablestokeepcache.h"
#include "steps/enginetxvariable.h"
#include "steps/engstate.h"
#include "steps/transactionscope.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::uint32_t kCommitDirectly = 64;

// Whether the variable dictionary belongs to one of `objects`: the first
// object with the variable's component and number.
bool BelongsToOneOf(const CJuxTransaction& transaction, const CJuxDictionary& variable,
                    const CJuxValueArray& objects) {
  const CJuxObject component = CJuxObject::FromValue(variable.GetEntryValue("swc"));
  const std::int64_t id = variable.GetEntryValue("id").ToInteger();
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    const CJuxObject object = CJuxObject::FromValue(objects[i]);
    const CJuxObject owner = ObjectGetObject_objcomponent(object, transaction);
    const JuxLib::CJuxInteger number = ObjectGetInteger_txvariableid(object, transaction);
    if (JuxLib::HasValue(owner) && owner == component && JuxLib::HasValue(number) &&
        number.ToInteger() == id) {
      return true;
    }
  }
  return false;
}

// The commit that keeps the transaction variables of `objects` alive.
HRESULT CommitKeepingVariables(CJuxTransaction& transaction, bool keep_variables,
                               const CJuxValue& objects) {
  CJuxValueArray owners;
  if (!JuxLib::IsEmptyValueList(objects)) owners.Assign(objects, JuxLib::CJuxType::OBJECT);
  if (keep_variables) {
    const CJuxValueArray kept = GetVariablesToKeepCache()->GetVariables(transaction);
    for (std::uint32_t i = 0; i < kept.GetCount(); ++i) owners.Append(kept[i]);
  }
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue variables;
  HRESULT result = ObjectCallAction_SaveTransactionVariables(user, transaction, variables);
  CJuxValueArray surviving;
  const CJuxValue* element = CJuxValueArray::GetData(variables);
  for (; element != JuxLib::ValueArrayEnd(variables); ++element) {
    if (BelongsToOneOf(transaction, CJuxDictionary::FromValue(*element), owners)) {
      surviving.Append(*element);
    }
  }
  if (SUCCEEDED(result)) result = transaction.Commit();
  ObjectCallAction_RestoreTransactionVariables(user, transaction, surviving);
  return result;
}

// The request control of the thread's innermost engine state; null when
// none runs.
CZIRKControl* RunningControl() {
  EngineState* state = GetEngineStateCache()->top;
  return state != nullptr ? state->GetAppControl().DataControl() : nullptr;
}

// What the running request learns of a root commit.
HRESULT AfterRootCommit(HRESULT result, bool modified) {
  EngineState* state = GetEngineStateCache()->top;
  if (state == nullptr) return result;
  if (SUCCEEDED(result)) result = CommitAndRelock(*state);
  CZIRKControl* control = RunningControl();
  if (control == nullptr) return result;
  if (modified) {
    control->CommitState() = JuxLib::CJuxEnum::FromInt64(1);
    control->MarkCommitted();
  }
  if (FAILED(result)) control->MarkCommitFailed();
  return result;
}

}  // namespace

HRESULT ProcessCommitRoot(CJuxTransaction& transaction, bool& modified, bool keep_variables,
                          bool commit_directly, const CJuxValue& objects) {
  if (transaction.IsModified()) modified = true;
  HRESULT result = S_OK;
  if (!keep_variables && JuxLib::IsEmptyValueList(objects)) {
    result = transaction.Commit();
  } else if (commit_directly) {
    result = transaction.Commit(kCommitDirectly);
  } else {
    result = CommitKeepingVariables(transaction, keep_variables, objects);
  }
  if (!transaction.IsClone()) return AfterRootCommit(result, modified);
  if (FAILED(result)) return result;
  result = transaction.CloseScope();
  if (FAILED(result)) return result;
  result = ProcessCommitRoot(transaction, modified, keep_variables, commit_directly, objects);
  const HRESULT reopened = transaction.OpenScope();
  return FAILED(result) ? result : reopened;
}

OVT_EXPORT HRESULT OVTZIRKCommitRoot(CJuxObject*, CJuxTransaction* transaction,
                                     JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const bool keep_variables = JuxLib::GetParameterValue(*method, 1).GetBooleanOr(false);
  const bool commit_directly = JuxLib::GetParameterValue(*method, 2).GetBooleanOr(false);
  bool modified = false;
  HRESULT result = ProcessCommitRoot(*transaction, modified, keep_variables, commit_directly,
                                     JuxLib::GetParameter(*method, 3));
  if (!modified || FAILED(result)) return result;
  if (CZIRKControl* control = RunningControl()) {
    control->Sound() = JuxLib::CJuxEnum::FromInt64(1);
    control->SetRefreshPending();
  }
  return transaction->SetVariableValue(*JuxRef_TxVarEngine(), kTxSlotPendingChanges,
                                       *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(true));
}
