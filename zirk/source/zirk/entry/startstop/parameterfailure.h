// What reading a use case's parameter failed with: a parameter that does
// not convert to its kernel type, or an error value the caller passed.
#pragma once

#include "h/juxvalue.h"

// The failure `value` holds; S_OK for any other value, the blank one too.
[[nodiscard]] inline HRESULT ParameterFailure(const JuxLib::CJuxValue& value) {
  const HRESULT result = value.GetResult();
  return value.GetTag() == JuxLib::JuxTag::kStatus && result != OLE_E_BLANK ? result : S_OK;
}

// The first of the values' failures.
template <class... Values>
[[nodiscard]] HRESULT FirstParameterFailure(const Values&... values) {
  HRESULT result = S_OK;
  ((result = SUCCEEDED(result) ? ParameterFailure(values) : result), ...);
  return result;
}
