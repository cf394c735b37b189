/*
 * Swaps the transaction's call context for one that describes the view while a branch runs, and
 * puts the former one back afterwards. The view scope carries everything between the two moments,
 * so LeaveBranchCallContext and RestoreBranchTarget need the scope that EnterBranchCallContext
 * filled. Leaving deals with the saved context and restoring with the saved target, each under its
 * own keys. The calls do not nest on one scope, because a second enter replaces the saved target
 * and context.
 */
#include "steps/viewsteps/branchcallcontext.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "language/expressions/callcontextscope.h"
#include "steps/state/stepbookkeeping.h"

#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kContextEntry = 1;
constexpr std::uint32_t kObjectEntry = 2;

// RestoreBranchTarget names these keys one by one, so a key added here is saved but comes back
// only if it is added there too.
constexpr const char* kTargetKeys[] = {"sys_branchfield", "sys_branchindex", "sys_branchattr"};

bool HoldsValue(const CJuxDictionary& dictionary, const char* key) {
  return !JuxLib::IsEmptyValueList(dictionary.GetEntry(key));
}

// Entry `entry` of the call-context variables, of `type`, as `scope`
// keeps it under `key`; an empty one is cleared.
HRESULT WriteBack(JuxLib::CJuxTransaction& transaction, std::uint32_t entry,
                  const JuxLib::CJuxObject& type, const CJuxDictionary& scope, const char* key) {
  const CJuxValue saved = scope.GetEntry(key);
  // Enter writes no backup key for an empty variable, so this case returns the variable to being
  // empty instead of leaving the branch's value in it.
  if (JuxLib::IsEmptyValueList(saved))
    return transaction.ClearVariable(*JuxRef_TxVarCallContext(), entry);
  return transaction.SetVariable(*JuxRef_TxVarCallContext(), entry, type, saved);
}

}  // namespace

HRESULT EnterBranchCallContext(JuxLib::CJuxTransaction& transaction, CJuxDictionary& view_scope) {
  CJuxDictionary target = NewPrivateDictionary();
  HRESULT result = S_OK;
  for (const char* key : kTargetKeys) {
    if (SUCCEEDED(result) && view_scope.HasEntry(key)) result = target.CopyEntry(view_scope, key);
  }
  // Stored even when none of the three keys was present; the dictionary is then empty and
  // restoring copies nothing back.
  if (SUCCEEDED(result)) result = view_scope.SetEntryValue("sys_bu_parameters", target);
  // Both variables have to be read before the new context is set further down, or the backup would
  // hold the view's own context.
  const CJuxValue context =
      transaction.GetVariable(*JuxRef_TxVarCallContext(), kContextEntry, *JuxRef_CallContext());
  const CJuxValue container =
      transaction.GetVariable(*JuxRef_TxVarCallContext(), kObjectEntry, *JuxRef_ObjectRef());
  if (SUCCEEDED(result) && !JuxLib::IsEmptyValueList(context))
    result = view_scope.SetEntry("sys_bu_selcontext", context);
  if (SUCCEEDED(result) && !JuxLib::IsEmptyValueList(container))
    result = view_scope.SetEntry("sys_bu_selcontainer", container);
  // The transaction is still unchanged here and stays so until the new aggregate is set, so a
  // failure before that point leaves the old call context in force.
  if (FAILED(result)) return result;

  JuxLib::CJuxAggregate fresh = CreateCallContextAggregate();
  const CJuxValue object = view_scope.GetEntryValue("sys_object");
  AggregateSet_ctxview(fresh, view_scope.GetEntryValue("sys_view"));
  // Stays an empty array when the scope has no selected objects, and is written to the aggregate
  // either way.
  JuxLib::CJuxValueArray selection;
  if (HoldsValue(view_scope, "sys_selobjects")) {
    result = selection.Assign(view_scope.GetEntry("sys_selobjects"), JuxLib::CJuxType::OBJECT);
    if (FAILED(result)) return result;
  }
  AggregateSet_ctxselection(fresh, selection);
  AggregateSet_ctxobject(fresh, object);
  if (!std::string_view(JuxLib::CJuxString::GetChars(view_scope.GetEntryValue("sys_selcolumn")))
           .empty()) {
    result = fresh.SetAttributeValue(*JuxRef_ctxcolumn(), JuxLib::CJuxBoolean::FromBool(true));
    if (FAILED(result)) return result;
  }
  result = transaction.SetVariableValue(*JuxRef_TxVarCallContext(), kContextEntry,
                                        *JuxRef_CallContext(), fresh);
  // Without an object, entry 2 keeps what it held before.
  if (SUCCEEDED(result) && JuxLib::HasValue(object)) {
    result = transaction.SetVariableValue(*JuxRef_TxVarCallContext(), kObjectEntry,
                                          *JuxRef_ObjectRef(), object);
  }
  return result;
}

HRESULT LeaveBranchCallContext(JuxLib::CJuxTransaction& transaction, CJuxDictionary& view_scope,
                               bool& selection_taken) {
  HRESULT result = S_OK;
  selection_taken = false;
  const CJuxValue current = transaction.GetVariableValue(*JuxRef_TxVarCallContext(), kContextEntry,
                                                         *JuxRef_CallContext());
  if (JuxLib::HasValue(current)) {
    const JuxLib::CJuxAggregate context = JuxLib::CJuxAggregate::FromValue(current);
    // Both object and view must match. If the context now names the same view but another object,
    // its selection belongs elsewhere and the scope keeps its own "sys_selobjects".
    if (AggregateGetObject_ctxobject(context) ==
            JuxLib::CJuxObject::FromValue(view_scope.GetEntryValue("sys_object")) &&
        AggregateGetObject_ctxview(context) ==
            JuxLib::CJuxObject::FromValue(view_scope.GetEntryValue("sys_view"))) {
      result = view_scope.SetEntry("sys_selobjects", context.GetAttribute(*JuxRef_ctxselection()));
      selection_taken = true;
      // Mirrors the enter step, which sets the flag only for a "sys_selcolumn" that is not empty;
      // a context without the flag therefore has no column to keep.
      if (SUCCEEDED(result) && !context.GetAttributeValue(*JuxRef_ctxcolumn(), 0).ToBoolean())
        result = view_scope.ClearEntry("sys_selcolumn");
    }
  }
  // The saved context goes back in any case.
  WriteBack(transaction, kContextEntry, *JuxRef_CallContext(), view_scope, "sys_bu_selcontext");
  WriteBack(transaction, kObjectEntry, *JuxRef_ObjectRef(), view_scope, "sys_bu_selcontainer");
  return result;
}

HRESULT RestoreBranchTarget(CJuxDictionary& view_scope) {
  // Taken out before the entry is cleared, as the copies below read from it.
  const CJuxDictionary target =
      CJuxDictionary::FromValue(view_scope.GetEntryValue("sys_bu_parameters"));
  HRESULT result = view_scope.ClearEntry("sys_bu_parameters");
  // Index and attribute return only as a pair: a saved index without an attribute is not copied,
  // while a saved field still is.
  if (SUCCEEDED(result) && HoldsValue(target, "sys_branchindex") &&
      HoldsValue(target, "sys_branchattr")) {
    result = view_scope.CopyEntry(target, "sys_branchindex");
    if (SUCCEEDED(result)) result = view_scope.CopyEntry(target, "sys_branchattr");
  }
  if (SUCCEEDED(result) && HoldsValue(target, "sys_branchfield")) {
    result = view_scope.CopyEntry(target, "sys_branchfield");
  }
  return result;
}
