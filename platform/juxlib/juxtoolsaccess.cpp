/*
 * Checks whether an attribute may be changed and keeps a transaction's scoping rule. The rule is a
 * transaction variable of the kernel component, so reading, setting and clearing must all name the
 * same component and number.
 */
#include "juxlib/juxtoolsaccess.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxobject.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"

namespace JuxTools {
namespace {

JuxLib::CJuxObject KernelComponent() {
  return JuxLib::Store::Get().MakeObject(JuxLib::Meta::kTxVarKernel);
}

JuxLib::CJuxObject ObjectType() { return JuxLib::Store::Get().MakeObject(JuxLib::Meta::Sys(40)); }

}  // namespace

HRESULT CheckAttrSetAccess(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& attribute) {
  const auto key = JuxLib::Store::KeyOf(JuxLib::CJuxObject::FromValue(object));
  const JuxLib::ObjectId attribute_id = JuxLib::CJuxObject::FromValue(attribute).GetID();
  // A value that is no object has no key or an id of 0; it is turned away before the store is
  // asked.
  if (!key || attribute_id == 0) return E_INVALIDARG;
  return JuxLib::Store::Get().CheckWrite(transaction, *key, attribute_id, true);
}

JuxLib::CJuxObject GetScopingRule(const JuxLib::CJuxTransaction& transaction) {
  return JuxLib::CJuxObject::FromValue(
      transaction.GetVariableValue(KernelComponent(), kScopingRuleVariable, ObjectType()));
}

HRESULT SetScopingRule(JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& rule) {
  if (!JuxLib::HasValue(rule))
    return transaction.ClearVariable(KernelComponent(), kScopingRuleVariable);
  // The variable takes a list, so the rule is wrapped as a list of one. Blank rules never get
  // here.
  return transaction.SetVariable(KernelComponent(), kScopingRuleVariable, ObjectType(),
                                 JuxLib::CJuxValueArray::FromValues(&rule, 1));
}

}  // namespace JuxTools
