#include "framework/valueoperations.h"

#include <bit>
#include <string>

void SetFloatValue(JuxLib::CJuxValue& value, double number) {
  value.SetInt64(JuxLib::JuxTag::kFloat, std::bit_cast<std::int64_t>(number));
}

void CopyTransaction(JuxLib::CJuxTransaction& target, const JuxLib::CJuxTransaction& source) {
  target = source;
}

JuxLib::CJuxString GetObjectAddressOr(const JuxLib::CJuxValue& object, std::string_view fallback) {
  if (object.GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(object)) {
    return JuxLib::CJuxObject::FromValue(object).GetAddress();
  }
  return JuxLib::CJuxString::FromCStr(std::string(fallback).c_str());
}

HRESULT ValueStatus(const JuxLib::CJuxValue& value) {
  if (JuxLib::HasValue(value)) return S_OK;
  const HRESULT stored = value.GetResult();
  return FAILED(stored) ? stored : OLE_E_BLANK;
}
