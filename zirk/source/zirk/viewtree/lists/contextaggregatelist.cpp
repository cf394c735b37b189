/*
 * Puts a selection into the transaction's call context by reading the context variable, changing
 * one attribute and writing the whole aggregate back.
 */
#include "viewtree/lists/contextaggregatelist.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

HRESULT SetContextAggregateList(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxValue& list) {
  // The parameter is const, so the variable is set through a copy of the transaction.
  JuxLib::CJuxTransaction writable = transaction;
  const JuxLib::CJuxValue held =
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext());
  JuxLib::CJuxAggregate context = held.GetTag() == JuxLib::JuxTag::kAggregate
                                      ? JuxLib::CJuxAggregate::FromValue(held)
                                      : JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_CallContext());
  const HRESULT hr = context.SetAttribute(*JuxRef_ctxselection(), list);
  // On failure the transaction variable is left unwritten.
  if (FAILED(hr)) return hr;
  return writable.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(), context);
}
