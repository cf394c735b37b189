/*
 * Replaces the two call-context entries of a transaction for as long as a guard lives. Enter saves
 * the transaction and the old entries in the guard, then builds the new aggregate and stores it;
 * the guard's destructor writes the old entries back. The entered_ flag ties the two together.
 */
#include "language/expressions/callcontextscope.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kContextEntry = 1;
constexpr std::uint32_t kObjectEntry = 2;

void PutBack(JuxLib::CJuxTransaction& transaction, std::uint32_t entry,
             const JuxLib::CJuxObject& type, const CJuxValue& saved) {
  // An entry that was empty is cleared and not stored as a blank value, so it ends up unset again.
  if (JuxLib::IsEmptyValue(saved)) {
    transaction.ClearVariable(*JuxRef_TxVarCallContext(), entry);
  } else {
    transaction.SetVariable(*JuxRef_TxVarCallContext(), entry, type, saved);
  }
}

}  // namespace

HRESULT CallContextScope::Enter(TransactionVariableGuard& guard,
                                const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& view,
                                const CJuxValue& selection, const CJuxValue& display_kind,
                                const JuxLib::CJuxObject& second_object) {
  // A second Enter would save the first one's context over the original entries, and those could
  // no longer be put back.
  if (guard.entered_) return E_UNEXPECTED;
  guard.transaction_ = transaction;
  guard.saved_context_ = guard.transaction_.GetVariable(*JuxRef_TxVarCallContext(), kContextEntry,
                                                        *JuxRef_CallContext());
  guard.saved_object_ =
      guard.transaction_.GetVariable(*JuxRef_TxVarCallContext(), kObjectEntry, *JuxRef_ObjectRef());
  // Set after both entries are saved and before anything is written, so the destructor also
  // restores them when a step below fails.
  guard.entered_ = true;
  JuxLib::CJuxAggregate context = CreateCallContextAggregate();
  AggregateSet_ctxobject(context, object);
  AggregateSet_ctxview(context, view);
  JuxLib::CJuxValueArray objects;
  HRESULT hr = objects.AssignOrEmpty(selection, JuxLib::CJuxType::OBJECT);
  if (FAILED(hr)) return hr;
  AggregateSet_ctxselection(context, objects);
  if (JuxLib::HasValue(display_kind)) AggregateSet_ctxdisplaykind(context, display_kind);
  if (JuxLib::HasValue(second_object)) AggregateSet_ctxsecondobject(context, second_object);
  hr = guard.transaction_.SetVariable(*JuxRef_TxVarCallContext(), kContextEntry,
                                      *JuxRef_CallContext(), context);
  // Without an object, entry 2 keeps its earlier value, although the aggregate in entry 1 is new.
  // It is also left alone when storing entry 1 failed.
  if (SUCCEEDED(hr) && JuxLib::HasValue(object)) {
    hr = guard.transaction_.SetVariable(*JuxRef_TxVarCallContext(), kObjectEntry,
                                        *JuxRef_ObjectRef(), object);
  }
  return hr;
}

TransactionVariableGuard::~TransactionVariableGuard() {
  // A guard that was never entered has saved nothing; going on would clear entries it does not
  // own.
  if (!entered_) return;
  PutBack(transaction_, kContextEntry, *JuxRef_CallContext(), saved_context_);
  PutBack(transaction_, kObjectEntry, *JuxRef_ObjectRef(), saved_object_);
}

JuxLib::CJuxAggregate CreateCallContextAggregate() {
  JuxLib::CJuxRuntime::BootStatic();
  return JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_CallContext());
}
