// The explanations of one object: the entries of its explanation
// aggregates and the help links that configuration objects hold for it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/explanationset.h"

struct ViewProcessContext;

// Appends to `set` the explanations of `object` (else of `fallback`) and
// the links that the configuration objects of `chain` hold for it, and
// with `with_unbound` those that belong to no object; the entries are
// made for `entry_object`. The last result.
// Least form: appends nothing and answers S_OK. (viewtree/objectexplanations.cpp)
HRESULT CollectObjectExplanations(ExplanationSet& set, ViewProcessContext& context,
                                  const JuxLib::CJuxValue& chain, const JuxLib::CJuxValue& object,
                                  const JuxLib::CJuxValue& entry_object,
                                  const JuxLib::CJuxValue& fallback, bool with_unbound);
