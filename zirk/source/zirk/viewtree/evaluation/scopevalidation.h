// The check of a posted value against an item's scope expression: a result
// that is not boolean true refuses the value (JUX.1.1.1.1058); the posted
// value is never changed.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class Item;
struct ViewProcessContext;

struct ScopeValidation {
  JuxLib::CJuxTransaction transaction;
  HRESULT result = 0;
};

// (viewtree/evaluation/scopevalidation.cpp)
ScopeValidation& ValidateScopeExpression(ScopeValidation& validation, ViewProcessContext& context,
                                         const JuxLib::CJuxTransaction& transaction, Item& item,
                                         const JuxLib::CJuxValue& parent,
                                         const JuxLib::CJuxValue& value,
                                         const JuxLib::CJuxObject& attribute);
