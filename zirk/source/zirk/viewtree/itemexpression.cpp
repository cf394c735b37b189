/*
 * Answers each evaluation and rule with false and leaves the evaluation, the output value and the
 * context untouched, so after a call `out` still holds what the caller put there.
 * SetZoomScopeEntries answers S_OK and adds nothing to the scope.
 */
#include "viewtree/itemexpression.h"

bool EvaluateItemExpression(ItemEvaluation&, ViewProcessContext&, Item&,
                            const JuxLib::CJuxExpression&, JuxLib::CJuxValue*,
                            const JuxLib::CJuxValue&, const JuxLib::CJuxValue&, bool, bool) {
  return false;
}

bool EvaluateItemRule(ItemEvaluation&, ViewProcessContext&, Item&, const JuxLib::CJuxExpression&,
                      JuxLib::CJuxValue*, bool, const JuxLib::CJuxValue&, bool,
                      const JuxLib::CJuxValue&) {
  return false;
}

bool EvaluateChangeableRule(ItemEvaluation&, ViewProcessContext&, Item&, const JuxLib::CJuxValue&,
                            bool, bool, const JuxLib::CJuxValue&) {
  return false;
}

HRESULT SetZoomScopeEntries(ViewProcessContext&, const JuxLib::CJuxValue&) { return S_OK; }
