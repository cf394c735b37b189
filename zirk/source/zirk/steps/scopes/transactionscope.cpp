/*
 * Opens, commits and aborts the nested scopes of a kernel transaction and carries the outcome to
 * the control and to the objects to be locked again. IsClone tells a nested scope from the root,
 * and its answer changes with each CloseScope, so the order of closing and asking decides which
 * level is meant. The single-scope operations leave the scope for good, while the walks to the
 * root close each scope, recurse and open it again. Both kinds of commit share the pending-changes
 * marker, a transaction variable that overrules the transaction's own answer about changes.
 */
#include "steps/scopes/transactionscope.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "steps/scopes/enginetxvariable.h"
#include "steps/stack/engstack.h"
#include "steps/state/engstate.h"
#include "wytgui/trace.h"

#include <optional>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The line number comes from the caller, because __LINE__ written in here would give the same line
// for all steps.
void TraceStep(bool trace, int line, const char* step) {
  if (trace) WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "engstack", line, "%s", step);
}

// A missing entry reads as false, so by default the root is aborted or committed along with the
// last scope.
bool RootIsLeftAlone(const CJuxDictionary& state) {
  return state.GetEntryValue("commit").ToBoolean();
}

// The pending-changes marker's value; none while it is not set.
std::optional<bool> ReadPendingChanges(const CJuxTransaction& transaction) {
  const CJuxObject& engine = *JuxRef_TxVarEngine();
  const CJuxObject& boolean = *JuxRef_Boolean();
  // Asking for the value first keeps "not set" apart from "set to false". A false marker hides
  // changes, while an unset one lets the transaction's own state decide.
  if (!transaction.HasVariableValue(engine, kTxSlotPendingChanges, boolean)) return std::nullopt;
  return transaction.GetVariableValue(engine, kTxSlotPendingChanges, boolean).ToBoolean();
}

// Runs `walk` in the scope around the innermost one: closes the innermost
// scope and opens it again afterwards, so that the depth stays; a scope that
// could not be closed is not opened again. The first failure.
template <class Walk>
HRESULT InEnclosingScope(CJuxTransaction& transaction, Walk walk) {
  HRESULT result = transaction.CloseScope();
  if (FAILED(result)) return result;
  result = walk();
  const HRESULT reopened = transaction.OpenScope();
  return FAILED(result) ? result : reopened;
}

void ClearPendingChanges(CJuxTransaction& transaction) {
  transaction.ClearVariable(*JuxRef_TxVarEngine(), kTxSlotPendingChanges);
}

HRESULT RelockAfterRootCommit() {
  EngineState* state = GetEngineStateCache()->top;
  return state != nullptr ? CommitAndRelock(*state) : S_OK;
}

// The full commit's commit of the root into the store, and what the control
// learns of it.
HRESULT CommitRoot(CJuxTransaction& transaction, bool modified, bool changes,
                   CZIRKControl* control) {
  const HRESULT result = transaction.Commit();
  // A failed commit leaves the marker set, so that the next attempt still finds it.
  if (SUCCEEDED(result)) ClearPendingChanges(transaction);
  if (modified && control != nullptr) control->MarkCommitted();
  if (FAILED(result) || !(modified || changes)) return result;
  if (control == nullptr) return E_POINTER;
  // The two flags are independent. A modified root with a false marker gets commit state 1 but no
  // post-commit flag, and an unmodified root with a true marker gets only the post-commit flag.
  if (modified) control->CommitState() = JuxLib::CJuxEnum::FromInt64(1);
  if (!changes) return result;
  control->MarkPostCommitChanges();
  return S_OK;
}

}  // namespace

HRESULT OpenTransactionScope(CJuxTransaction& transaction, bool trace, bool skip) {
  TraceStep(trace, __LINE__, "OPENTX");
  return skip ? S_OK : transaction.OpenScope();
}

HRESULT AbortTransactionScope(CJuxTransaction& transaction, const CJuxDictionary& state, bool trace,
                              bool keep_scope) {
  TraceStep(trace, __LINE__, "ABORTTX");
  transaction.Abort();
  if (!keep_scope) transaction.CloseScope();
  // IsClone is asked after the scope has closed, so it speaks of the enclosing one. From depth 2
  // the abort ends here at depth 1; from depth 1 it arrives at the root and goes on. A kept nested
  // scope is still a clone and ends here too.
  if (transaction.IsClone() || RootIsLeftAlone(state)) return S_OK;
  TraceStep(trace, __LINE__, "ABORTTXFULL");
  return transaction.Abort();
}

HRESULT CommitTransactionScope(CJuxTransaction& transaction, const CJuxDictionary& state,
                               bool trace, APPControl* app, bool full) {
  TraceStep(trace, __LINE__, "COMMITTX");
  // A commit of the root applies its changes at once: whether it held any
  // must be asked before.
  const bool root_modified = !transaction.IsClone() && transaction.IsModified();
  const HRESULT result = transaction.Commit();
  if (transaction.IsClone()) transaction.CloseScope();
  if (!full) return result;

  const std::optional<bool> marker = ReadPendingChanges(transaction);
  // This asks about the level reached after closing. A full commit from depth 2 stops here at
  // depth 1 with the marker cleared, whereas one from depth 1 has reached the root and continues
  // below.
  if (transaction.IsClone()) {
    if (marker) ClearPendingChanges(transaction);
    return result;
  }
  if (RootIsLeftAlone(state)) return result;
  TraceStep(trace, __LINE__, "COMMITTXFULL");
  if (FAILED(result)) return result;

  // A commit that began at the root has already applied its changes, so only root_modified still
  // knows of them. A commit from a nested scope has just handed its changes to the root, where
  // IsModified finds them.
  const bool modified = root_modified || transaction.IsModified();
  return CommitRoot(transaction, modified, marker.value_or(modified),
                    app != nullptr ? app->DataControl() : nullptr);
}

namespace {

HRESULT CommitScopesOf(CJuxTransaction& transaction, bool walk_up, bool commit, bool& committed,
                       bool& changes) {
  const bool clone = transaction.IsClone();
  changes = commit && !clone && transaction.IsModified();
  // This is set before the marker is read, so a false marker hides the changes from `changes` but
  // not from `committed`. Each level overwrites `changes`, whereas `committed` only gathers.
  committed = committed || changes;
  if (const std::optional<bool> marker = ReadPendingChanges(transaction)) changes = *marker;

  const HRESULT result = commit ? transaction.Commit() : transaction.Abort();
  if (FAILED(result)) return result;
  if (!clone) {
    if (commit) ClearPendingChanges(transaction);
    return RelockAfterRootCommit();
  }
  if (!walk_up) return result;
  // From depth 2 the levels are handled as 2, 1, 0, and the scopes are then opened again as 1 and
  // 2. The recursion ends at the root, where IsClone is false. A failure further in still lets the
  // outer calls reopen what they closed.
  return InEnclosingScope(transaction, [&] {
    return CommitScopesOf(transaction, walk_up, commit, committed, changes);
  });
}

}  // namespace

HRESULT CommitTransactionScopes(EngineStack& frame, bool walk_up, bool commit, bool& committed,
                                bool& changes) {
  return CommitScopesOf(frame.transaction, walk_up, commit, committed, changes);
}

HRESULT AbortRootTransaction(CJuxTransaction& transaction) {
  const HRESULT result = transaction.Abort();
  // The root is no clone, so the walk ends there. A failed abort ends it early, before the failing
  // scope is closed.
  if (FAILED(result) || !transaction.IsClone()) return result;
  return InEnclosingScope(transaction, [&] { return AbortRootTransaction(transaction); });
}

HRESULT CommitAndRelock(EngineState& state) {
  const CJuxValue objects =
      CJuxDictionary::FromValue(state.GetStateDictionary()).GetEntry("sys_relock");
  CJuxValue off = JuxLib::CJuxBoolean::FromBool(false);
  CJuxValue on = JuxLib::CJuxBoolean::FromBool(true);
  CJuxValue blank;
  CJuxValue* const arguments[] = {&off, &off, &on, &blank};
  for (const CJuxValue* element = JuxLib::CJuxValueArray::GetData(objects);
       element != JuxLib::ValueArrayEnd(objects); ++element) {
    // The tag test must come first, because the cast below is valid only for an element that is an
    // object. Blank objects are passed over as well.
    if (element->GetTag() != JuxLib::JuxTag::kObject || !JuxLib::HasValue(*element)) continue;
    // One object's lock does not keep the others from theirs.
    DropResult("locking an object again",
               static_cast<const CJuxObject&>(*element).CallActionEx(
                   state.GetTransaction(), *JuxRef_Relock(), 4, 0, arguments));
  }
  return S_OK;
}
