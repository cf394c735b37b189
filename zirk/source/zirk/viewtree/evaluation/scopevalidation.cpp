/*
 * Validates a value against the item's scope expression and turns the answer into a result code.
 * The attribute path is published, a control scope with the value is built and extended by the
 * zoom entries, and the expression is evaluated in it. Only a true answer of boolean type is
 * accepted; a false, an empty or a non-boolean one becomes the invalid-value error that names the
 * attribute. Failures of the evaluation or the verdict go to telemetry before the final result is
 * settled.
 */
#include "viewtree/evaluation/scopevalidation.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxtoolstext.h"
#include "juxlib/result.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/evaluation/itemexpression.h"
#include "viewtree/item/item.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The type object of a result names a boolean type: an attribute
// definition by its type, a type by its class.
bool IsBooleanType(const JuxLib::CJuxTransaction& transaction, CJuxObject type) {
  if (type.HasClass(*JuxRef_AttributeDefinition()).ToBoolean()) {
    // An attribute definition is replaced by the type it declares, so the class test below sees a
    // type in both cases.
    type = CJuxObject::FromValue(type.GetAttributeValue(transaction, *JuxRef_attrtype()));
  }
  return type.HasClass(*JuxRef_BooleanType()).ToBoolean();
}

enum class Verdict { kAccepted, kRefused, kMismatch };

Verdict Judge(const JuxLib::CJuxTransaction& transaction, const CJuxValue& result,
              const CJuxObject& type) {
  // An empty result is a mismatch even when its type is boolean, so it is not mistaken for a plain
  // false.
  if (result.GetValueCount() > 0 && IsBooleanType(transaction, type)) {
    return result.ToBoolean() ? Verdict::kAccepted : Verdict::kRefused;
  }
  return Verdict::kMismatch;
}

// The failure as the LogError event of "ValidateScope" tells it.
void ReportRefusal(HRESULT code, bool mismatch) {
  std::string text = JuxLib::CJuxString::GetChars(JuxTools::GetErrorText(code));
  // A mismatch adds the type error's text, which sets it apart in the log from a false answer with
  // the same code.
  if (mismatch) {
    text += " - Expression Result:";
    text += JuxLib::CJuxString::GetChars(JuxTools::GetErrorText(DISP_E_TYPEMISMATCH));
  }
  if (text.empty()) return;
  constexpr std::uint8_t kLevel = ErrorLevel(kEventLogError);
  GetEngineTelemetryModule().SendParams(kEventLogError, kLevel, kTelemetryError,
                                        {"ValidateScope", text.c_str()});
}

}  // namespace

ScopeValidation& ValidateScopeExpression(ScopeValidation& validation, ViewProcessContext& context,
                                         const JuxLib::CJuxTransaction& transaction, Item& item,
                                         const CJuxValue& parent, const CJuxValue& value,
                                         const CJuxObject& attribute) {
  validation.transaction = context.transaction;
  validation.result = S_OK;
  // Without a parsed expression there is nothing to check, and any value passes with S_OK.
  if (!IsParsed(item.scope_expression)) return validation;
  // Local, so the path stays published for the evaluation and ends with this call.
  AttributePathGuard guard;
  validation.result = SetAttributePathVariables(guard, context, item);
  if (FAILED(validation.result)) return validation;
  CJuxValue scope;
  BuildControlScope(context, scope, &item, parent, value, CJuxValue(),
                    {.with_value = true, .with_calc_cell_edit = true, .with_dashboard = true});
  if (scope.GetTag() != JuxLib::JuxTag::kDictionary) return validation;
  validation.result = SetZoomScopeEntries(context, scope);
  if (FAILED(validation.result)) return validation;
  CJuxObject type;
  // The evaluation also fills `type`, which Judge needs to tell a boolean answer from another
  // value that could be read as one.
  const CJuxValue result =
      EvaluateInControlScope(context, item.scope_expression, scope, context.fallback_dictionary,
                             context.object, CJuxValue(), &type);
  bool mismatch = false;
  if (FAILED(result.GetResult())) {
    // An evaluation error keeps its own code; the invalid-value error is only for expressions that
    // did give an answer.
    validation.result = result.GetResult();
  } else {
    const Verdict verdict = Judge(transaction, result, type);
    mismatch = verdict == Verdict::kMismatch;
    if (verdict != Verdict::kAccepted) {
      JuxLib::CJuxResult refusal;
      validation.result =
          refusal.SetError(*JuxRef_ErrInvalidValue(),
                           JuxLib::CJuxString::GetChars(attribute.GetName(context.transaction)));
    }
  }
  if (FAILED(validation.result)) ReportRefusal(validation.result, mismatch);
  // Comes after the report on purpose of order: an evaluation that ends in E_FAIL is logged but
  // does not refuse the value, while other failure codes stay.
  if (validation.result == E_FAIL) validation.result = S_OK;
  return validation;
}
