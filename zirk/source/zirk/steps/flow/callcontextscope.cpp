#include "steps/flow/callcontextscope.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "steps/state/stepbookkeeping.h"

using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kContextEntry = 1;
constexpr std::uint32_t kObjectEntry = 2;

void PutBack(JuxLib::CJuxTransaction& transaction, std::uint32_t entry,
             const JuxLib::CJuxObject& type, const CJuxValue& saved) {
  if (JuxLib::IsEmptyValue(saved)) {
    transaction.ClearVariable(*JuxRef_TxVarCallContext(), entry);
  } else {
    transaction.SetVariable(*JuxRef_TxVarCallContext(), entry, type, saved);
  }
}

}  // namespace

HRESULT CallContextScope::Enter(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& view,
                                const CJuxValue& selection, const CJuxValue& display_kind,
                                const JuxLib::CJuxObject& second_object) {
  if (entered_) return E_UNEXPECTED;
  transaction_ = transaction;
  saved_context_ =
      transaction_.GetVariable(*JuxRef_TxVarCallContext(), kContextEntry, *JuxRef_CallContext());
  saved_object_ =
      transaction_.GetVariable(*JuxRef_TxVarCallContext(), kObjectEntry, *JuxRef_ObjectRef());
  entered_ = true;
  JuxLib::CJuxAggregate context = CreateCallContextAggregate();
  AggregateSet_ctxobject(context, object);
  AggregateSet_ctxview(context, view);
  JuxLib::CJuxValueArray objects;
  HRESULT hr = objects.AssignOrEmpty(selection, JuxLib::CJuxType::OBJECT);
  if (FAILED(hr)) return hr;
  AggregateSet_ctxselection(context, objects);
  if (JuxLib::HasValue(display_kind)) AggregateSet_ctxdisplaykind(context, display_kind);
  if (JuxLib::HasValue(second_object)) AggregateSet_ctxsecondobject(context, second_object);
  hr = transaction_.SetVariable(*JuxRef_TxVarCallContext(), kContextEntry, *JuxRef_CallContext(),
                                context);
  if (SUCCEEDED(hr) && JuxLib::HasValue(object)) {
    hr = transaction_.SetVariable(*JuxRef_TxVarCallContext(), kObjectEntry, *JuxRef_ObjectRef(),
                                  object);
  }
  return hr;
}

CallContextScope::~CallContextScope() {
  if (!entered_) return;
  PutBack(transaction_, kContextEntry, *JuxRef_CallContext(), saved_context_);
  PutBack(transaction_, kObjectEntry, *JuxRef_ObjectRef(), saved_object_);
}
