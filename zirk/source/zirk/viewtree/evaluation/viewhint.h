// View hints: a property of a view definition given as a kernel expression,
// evaluated in the control scope of an item; a boolean hint keeps its
// boolean, a value hint its value.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class Item;
struct ItemProperty;
struct ViewProcessContext;

struct ViewHint {
  JuxLib::CJuxExpression expression;
  bool boolean_hint = false;
  bool result = false;
  JuxLib::CJuxValue value;
};

// (viewtree/evaluation/viewhint.cpp)
[[nodiscard]] HRESULT EvaluateViewHint(ViewHint& hint, ViewProcessContext& context,
                                       const JuxLib::CJuxValue& object, const Item* item);
// Evaluates a dynamic property entry as a value hint: the entry keeps the
// value, and a boolean's answer as its flag. Other entries stay as they
// are (S_OK).
[[nodiscard]] HRESULT EvaluatePropertyHint(ItemProperty& entry, ViewProcessContext& context,
                                           const JuxLib::CJuxValue& object, const Item* item);
