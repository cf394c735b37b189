// The common evaluation step of item expressions: the item's attribute
// path published (attributepathguard.h), its control scope built with
// "isedit" and the zoom entries, the expression evaluated with the scope as
// local variables and the outer variables as global ones.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/evaluation/attributepathguard.h"
#include "viewtree/evaluation/controlscope.h"

class Item;
struct ViewProcessContext;

// The record of one rule evaluated on its own: the guard, whether the
// expression gave a value, and its boolean reading.
struct ItemEvaluation {
  AttributePathGuard guard;
  bool known = false;
  bool answer = false;
};

// The outer variables of an item rule: `given` when it holds a value; else
// the context's scope dictionary when `use_scope` is set or the context's
// variables have no entries; else the variables.
const JuxLib::CJuxValue& PickItemVariables(const ViewProcessContext& context, bool use_scope,
                                           const JuxLib::CJuxValue& given);

// (viewtree/evaluation/itemexpression.cpp)
// Evaluates `expression` for `item` into `out` (when given) against
// `object`, else the context's object; `is_edit` sets "isedit" true. An
// unparsed expression, or one that failed to parse, does nothing and
// answers false (`guard` and `out` untouched); otherwise the guard is set
// and the answer is whether the value is not empty (an evaluation error is
// empty).
bool EvaluateItemExpression(AttributePathGuard& guard, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxExpression& expression, JuxLib::CJuxValue* out,
                            const JuxLib::CJuxValue& variables, const JuxLib::CJuxValue& object,
                            const ControlScopeOptions& options, bool is_edit);
// EvaluateItemExpression with the outer variables PickItemVariables picks.
bool EvaluateItemRule(AttributePathGuard& guard, ViewProcessContext& context, Item& item,
                      const JuxLib::CJuxExpression& expression, JuxLib::CJuxValue* out,
                      bool use_scope, const JuxLib::CJuxValue& object,
                      const ControlScopeOptions& options, bool is_edit,
                      const JuxLib::CJuxValue& given_variables);
// The item's changeable rule for one object, with "isedit" = `is_edit`:
// when it gives a value, `answer` becomes its boolean reading and `known`
// true; otherwise the record stays as it was. Whether it gave one. The
// attribute path is the caller's to publish.
bool EvaluateChangeableRule(ItemEvaluation& evaluation, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxValue& object, bool use_scope, bool is_edit,
                            const JuxLib::CJuxValue& given_variables);
// Adds "iszoomlevel" (true) when the context's zoom-level byte is set, and
// with it "zoomlevelfieldid" when the context names the field; 0.
[[nodiscard]] HRESULT SetZoomScopeEntries(ViewProcessContext& context,
                                          const JuxLib::CJuxValue& scope);
