// The common evaluation step of item expressions: the attribute path
// published, the control scope built (with "isedit" and the zoom entries),
// the expression evaluated.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/attributepathguard.h"

class Item;
struct ViewProcessContext;

// One evaluation: the guard of the attribute path, whether the expression
// gave a value, and its boolean reading for rules.
struct ItemEvaluation {
  AttributePathGuard guard;
  bool known = false;
  bool answer = false;
};

// Evaluates `expression` for `item`: nothing (false) when it is unparsed or
// failed to parse; else the guard is set, the control scope built and the
// expression evaluated into `out`. Whether the value is not empty.
// (viewtree/itemexpression.cpp)
bool EvaluateItemExpression(ItemEvaluation& evaluation, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxExpression& expression, JuxLib::CJuxValue* out,
                            const JuxLib::CJuxValue& variables, const JuxLib::CJuxValue& object,
                            bool with_edit, bool is_edit);
// EvaluateItemExpression with the outer variables the rule picks.
bool EvaluateItemRule(ItemEvaluation& evaluation, ViewProcessContext& context, Item& item,
                      const JuxLib::CJuxExpression& expression, JuxLib::CJuxValue* out,
                      bool use_scope, const JuxLib::CJuxValue& object, bool is_edit,
                      const JuxLib::CJuxValue& given_variables);
// The item's changeable rule (property 12) for one object.
bool EvaluateChangeableRule(ItemEvaluation& evaluation, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxValue& object, bool use_scope, bool is_edit,
                            const JuxLib::CJuxValue& given_variables);
// Adds "iszoomlevel" and "zoomlevelfieldid" to a control scope.
HRESULT SetZoomScopeEntries(ViewProcessContext& context, const JuxLib::CJuxValue& scope);
