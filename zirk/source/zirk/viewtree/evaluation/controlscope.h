// The control scope: a new kernel dictionary describing the control an
// expression is evaluated for. Each entry holds a one-element list:
//   "root"              the context's root object (always)
//   "attribute"         the item's definition object (with an item)
//   "isedit", "isvalue" the edit byte of the item, else of the context's
//                       current item, and "not a query item"; absent
//                       without either
//   "iseditcommon"      the context's edit-common byte (always)
//   "issingleattribute" the context shows one attribute or has a value
//                       (always)
//   "isdashboard", "iscalccelledit", "iscalcwidget"
//                       when the caller asks for them
//   "parent", "container"
//                       when given as a value (not unset, no error value)
//   "value"             when the caller asks for it, also when blank
//   "context"           the context value, else the widget form action of a
//                       control-id-prefixed answer, when either is a value
// Unset entries are absent, not blank.
#pragma once

#include "h/juxvalue.h"

class Item;
struct ViewProcessContext;

// Which optional entries BuildControlScope sets.
struct ControlScopeOptions {
  bool with_value = false;
  bool with_calc_cell_edit = false;
  bool with_calc_widget = false;
  bool with_dashboard = false;
};

// Builds the scope into `scope` and answers it; a dictionary that cannot be
// made is answered as the failed value. (viewtree/evaluation/controlscope.cpp)
JuxLib::CJuxValue BuildControlScope(ViewProcessContext& context, JuxLib::CJuxValue& scope,
                                    const Item* item, const JuxLib::CJuxValue& parent,
                                    const JuxLib::CJuxValue& value,
                                    const JuxLib::CJuxValue& container,
                                    const ControlScopeOptions& options);

// Sets the entry `key` of a control scope to the one-element list of
// `value`; nothing when `scope` holds no dictionary.
void SetControlScopeEntry(const JuxLib::CJuxValue& scope, const char* key,
                          const JuxLib::CJuxValue& value);

// Evaluates `expression` in the context's transaction with the local scope
// [scope], the global scope [global] and the two objects; `result_type`
// receives the type of the result when given. A failure is the status of
// the answer.
JuxLib::CJuxValue EvaluateInControlScope(const ViewProcessContext& context,
                                         const JuxLib::CJuxExpression& expression,
                                         const JuxLib::CJuxValue& scope,
                                         const JuxLib::CJuxValue& global,
                                         const JuxLib::CJuxValue& this_object,
                                         const JuxLib::CJuxValue& second_object,
                                         JuxLib::CJuxObject* result_type = nullptr);
