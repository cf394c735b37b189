// The caption and symbol of a search operator (codes 1 to 16 of the query
// language), as the search fields' terms and the value controls' operator
// menus show them.
#pragma once

#include "com/hresult.h"
#include "juxlib/uictx.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// What one rendering of a search term shares: the control and the field
// kind word ("Number", "Boolean", "Currency", "Date", "String" or "Object"),
// which chooses the symbols.
struct QueryTermContext {
  UICtx& control;
  const char* kind_text;
};

// The operator's name ("Equal", "Between", ...); null outside 1 to 16.
const char* QueryOperatorName(std::int32_t op);

// For `op` 1 to 16: `caption` becomes the operator's caption in the user's
// language and `symbol` the address of the symbol object
// "DIVEREV@1.1:Symbol" + kind text + name (the kind left out for 3
// "AnyValue" and 4 "NoValue"), empty when the model has no such symbol;
// S_OK. Any other `op`: E_FAIL, both untouched.
HRESULT QueryOperatorText(QueryTermContext& context, std::int32_t op, WytGuiBase::AnsiStr* caption,
                          WytGuiBase::AnsiStr* symbol);
