// The operator requests of a search field whose input is a control's own
// (IGenQueryValue): the operator menu, and the inputs of a chosen
// operator, each written by that input.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"
#include "query/genqueryvalue.h"

// HandleQueryRelationRequest (queryrelation.h) with a writer of the generic
// field schema on the control's element stack, `type_label` the operators'
// type and the date menu offered.
[[nodiscard]] HRESULT HandleInputQueryRequest(UICtx& context, IGenQueryValue& input,
                                              const char* type_label,
                                              const JuxLib::CJuxDictionary& request);
