/*
 * Commits a transaction from its innermost scope out to the root and tells the running request how
 * it went. ProcessCommitRoot picks one of three commits, then closes the scope, calls itself for
 * the enclosing one and opens the scope again on the way back. Where variables must survive, their
 * dictionaries are saved, filtered by owner and handed back around the commit. Only the call that
 * reaches the root touches the engine state, which is looked up in the thread's cache; the use
 * case then adds the sound, the refresh and the pending-changes marker.
 */
#include "steps/scopes/commitroot.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "state/variablestokeepcache.h"
#include "steps/scopes/enginetxvariable.h"
#include "steps/scopes/transactionscope.h"
#include "steps/state/engstate.h"

#include <algorithm>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::uint32_t kCommitDirectly = 64;

// The component and number of a transaction variable an object owns.
struct VariableOwner {
  CJuxObject component;
  std::int64_t id;
};

// The owners of `objects`, read once for every variable they are matched
// against; objects without a component or number own none.
std::vector<VariableOwner> ReadOwners(const CJuxTransaction& transaction,
                                      const CJuxValueArray& objects) {
  std::vector<VariableOwner> owners;
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    const CJuxObject object = CJuxObject::FromValue(objects[i]);
    CJuxObject component = ObjectGetObject_objcomponent(object, transaction);
    const JuxLib::CJuxInteger number = ObjectGetInteger_txvariableid(object, transaction);
    if (JuxLib::HasValue(component) && JuxLib::HasValue(number)) {
      owners.push_back({std::move(component), number.ToInteger()});
    }
  }
  return owners;
}

// Whether the variable dictionary belongs to one of `owners`.
bool BelongsToOneOf(const CJuxDictionary& variable, const std::vector<VariableOwner>& owners) {
  const CJuxObject component = CJuxObject::FromValue(variable.GetEntryValue("swc"));
  const std::int64_t id = variable.GetEntryValue("id").ToInteger();
  // Both parts must match in the same owner: an owner (B, 2) claims neither (A, 2) nor (B, 1).
  return std::any_of(owners.begin(), owners.end(), [&](const VariableOwner& owner) {
    return owner.component == component && owner.id == id;
  });
}

// `objects`, then with `keep_variables` the kept variables of the cache.
HRESULT ListKeepers(const CJuxTransaction& transaction, bool keep_variables,
                    const CJuxValue& objects, CJuxValueArray& keepers) {
  HRESULT hr = keepers.AssignOrEmpty(objects, JuxLib::CJuxType::OBJECT);
  if (!keep_variables) return hr;
  const CJuxValueArray kept = GetVariablesToKeepCache()->GetVariables(transaction);
  // The check of hr in the loop condition ends the appending at the first failure, which then
  // reaches the caller.
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < kept.GetCount(); ++i) hr = keepers.Append(kept[i]);
  return hr;
}

// The commit that keeps the transaction variables of `objects` alive. A
// list that cannot be made stops the commit, which would lose variables.
HRESULT CommitKeepingVariables(CJuxTransaction& transaction, bool keep_variables,
                               const CJuxValue& objects) {
  CJuxValueArray keepers;
  // Held apart from the save's result, so that a failed list still runs on to the restore below.
  HRESULT listed = ListKeepers(transaction, keep_variables, objects, keepers);
  const std::vector<VariableOwner> owners = ReadOwners(transaction, keepers);
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue variables;
  // The save has to precede the commit, because the survivors are picked from what it hands out.
  HRESULT result = ObjectCallAction_SaveTransactionVariables(user, transaction, variables);
  CJuxValueArray surviving;
  const CJuxValue* element = CJuxValueArray::GetData(variables);
  // A failed list skips the filtering and a failed append ends it. With (A, 1), (A, 2) and (B, 1)
  // saved and (A, 2) the only owner, just the second is appended.
  for (; SUCCEEDED(listed) && element != JuxLib::ValueArrayEnd(variables); ++element) {
    if (BelongsToOneOf(CJuxDictionary::FromValue(*element), owners)) {
      listed = surviving.Append(*element);
    }
  }
  // A failure of the save outranks one of the list; either leaves the commit uncalled.
  if (SUCCEEDED(result)) result = listed;
  if (SUCCEEDED(result)) result = transaction.Commit();
  // Reached on every path, so a failed save is also followed by a restore.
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
  // Runs only after a good commit. Its own failure replaces the result, so the failed mark below
  // covers both.
  if (SUCCEEDED(result)) result = CommitAndRelock(*state);
  CZIRKControl* control = RunningControl();
  if (control == nullptr) return result;
  // Depends on changes, not on success: a failed commit of a modified transaction gets the
  // committed and the failed mark.
  if (modified) {
    control->CommitState() = JuxLib::CJuxEnum::FromInt64(1);
    control->MarkCommitted();
  }
  if (FAILED(result)) control->MarkCommitFailed();
  return result;
}

}  // namespace

// From scope depth 2 the order is commit, close, commit, close, commit at the root,
// AfterRootCommit, open, open.
HRESULT ProcessCommitRoot(CJuxTransaction& transaction, bool& modified, bool keep_variables,
                          bool commit_directly, const CJuxValue& objects) {
  // Asked before the commit and only ever raised, so a change at any depth counts and the caller
  // must start with false.
  if (transaction.IsModified()) modified = true;
  HRESULT result = S_OK;
  // Tested first, so commit_directly has an effect only when keep_variables is set or objects are
  // given.
  if (!keep_variables && JuxLib::IsEmptyValueList(objects)) {
    result = transaction.Commit();
  } else if (commit_directly) {
    result = transaction.Commit(kCommitDirectly);
  } else {
    result = CommitKeepingVariables(transaction, keep_variables, objects);
  }
  if (!transaction.IsClone()) return AfterRootCommit(result, modified);
  // The scope has not been closed yet, so the caller keeps its depth.
  if (FAILED(result)) return result;
  result = transaction.CloseScope();
  if (FAILED(result)) return result;
  result = ProcessCommitRoot(transaction, modified, keep_variables, commit_directly, objects);
  // Opened even when the enclosing commit failed, to give the caller back the depth it came with;
  // the earlier failure outranks one from here.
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
  // Set once the commit is through, and without a running request too, since it lives in the
  // transaction and not on the control.
  return transaction->SetVariableValue(*JuxRef_TxVarEngine(), kTxSlotPendingChanges,
                                       *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(true));
}
