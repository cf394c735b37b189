/*
 * Answers S_OK for any conditions and leaves the object array unchanged.
 */
#include "viewtree/valuelistcontext.h"

HRESULT ValueListContext::EvalQueryBasedCondition(const Item&, const JuxLib::CJuxValueArray&,
                                                  JuxLib::CJuxValueArray&) {
  return S_OK;
}
