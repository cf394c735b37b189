/*
 * Sorts kernel values by their list flag, tag and stored result; IsPresent asks StatusOf, so
 * presence and status cannot disagree.
 */
#include "envshared/kernelvalues.h"

namespace EnvShared {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;

bool IsPresent(const CJuxValue& value) {
  if (value.IsArray()) return true;
  return StatusOf(value) == S_OK;
}

bool IsTrue(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
    case JuxTag::kBoolean:
      return value.ToInteger() != 0;
    // The text "7" and objects end here: present, yet not true.
    default:
      return false;
  }
}

HRESULT StatusOf(const CJuxValue& value) {
  if (value.IsArray()) return S_OK;
  return value.GetResult();
}

std::int64_t ReadNumber(const CJuxValue& value) { return value.ToInteger(); }

}  // namespace EnvShared
