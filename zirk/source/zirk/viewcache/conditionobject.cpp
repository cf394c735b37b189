#include "h/juxvalue.h"
#include "viewcache/viewprocesscontext.h"

HRESULT ViewProcessContext::EvaluateConditionObject(bool* out, const JuxLib::CJuxObject& condition,
                                                    bool fallback) {
  const JuxLib::CJuxValue setting = FindUserViewSetting(condition);
  if (!JuxLib::HasValue(setting)) {
    *out = fallback;
    return S_OK;
  }
  JuxLib::CJuxBoolean decision;
  const HRESULT hr = decision.Assign(setting);
  *out = SUCCEEDED(hr) ? decision.ToBoolean() : fallback;
  return hr;
}
