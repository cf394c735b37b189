/*
 * Evaluates the scoping rule of a transaction for one target, with a dictionary the caller obtains
 * first and fills. A missing rule, a failed expression lookup or an empty result is answered as a
 * blank value, not as an error code.
 */
#include "h/scoperule.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsaccess.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/valueconvert.h"

namespace {

// The kernel expression mode of a values expression.
constexpr std::uint32_t kScopeExpressionMode = 2;

}  // namespace

JuxLib::CJuxDictionary MakeScopeDictionary() {
  JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  // The result of Split goes to DropResult alone, so the caller gets the dictionary even when
  // Split fails.
  DropResult("making the scope's own dictionary", scope.Split());
  return scope;
}

JuxLib::CJuxValue ScopeRuleAnswer(const JuxLib::CJuxTransaction& transaction,
                                  const JuxLib::CJuxObject& target,
                                  const JuxLib::CJuxDictionary& scope) {
  const JuxLib::CJuxObject rule = JuxTools::GetScopingRule(transaction);
  if (!JuxLib::HasValue(rule)) return JuxLib::CJuxValue();
  const JuxLib::CJuxExpression expression = JuxTools::GetKernelExpression(
      transaction, rule, *JuxRef_valuesexpression(), kScopeExpressionMode);
  if (expression.GetStatus() != S_OK || expression.GetImp() == nullptr) {
    return JuxLib::CJuxValue();
  }
  const JuxLib::CJuxValue answer = expression.Evaluate(
      transaction, JuxLib::CJuxValueArray::FromValue(scope),
      JuxLib::CJuxValueArray::FromObject(target), 0, target, JuxLib::CJuxValue());
  // The answer is read as a list: element 0 is handed on and further values are dropped.
  return JuxLib::GetListElement(answer, 0);
}
