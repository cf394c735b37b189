/*
 * Decides a condition as the caller's fallback, without looking at the object.
 */
#include "viewcache/viewprocesscontext.h"

HRESULT ViewProcessContext::EvaluateConditionObject(bool* out, const JuxLib::CJuxObject&,
                                                    bool fallback) {
  *out = fallback;
  return S_OK;
}
