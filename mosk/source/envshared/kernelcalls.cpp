/*
 * Gives use cases one form of blank in both directions: a parameter that is no string reads as
 * blank text, and empty text is written as a blank list element.
 */
#include "envshared/kernelcalls.h"

#include "envshared/kernelvalues.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

namespace EnvShared {

using JuxLib::CJuxValue;

JuxLib::CJuxString ReadTextParameter(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  const CJuxValue value = JuxLib::GetParameterValue(method, index);
  if (value.GetTag() != JuxLib::JuxTag::kString) return JuxLib::CJuxString();
  return JuxLib::CJuxString::FromCStr(JuxLib::CJuxString::GetChars(value));
}

HRESULT WriteSingleParameter(JuxLib::CJuxMethod& method, std::uint32_t index,
                             const JuxLib::CJuxObject& type, const CJuxValue& value) {
  const bool empty_text =
      value.GetTag() == JuxLib::JuxTag::kString && *JuxLib::CJuxString::GetChars(value) == '\0';
  // The blank status goes into a copy because `value` belongs to the caller. Writing "" thus
  // yields a list holding one blank, never an empty list.
  CJuxValue element = value;
  if (empty_text || !IsPresent(value)) SetStatusValue(element, OLE_E_BLANK);
  JuxLib::CJuxValueArray list;
  if (const HRESULT appended = list.Append(element); FAILED(appended)) return appended;
  return JuxLib::SetParameter(method, index, type, list);
}

HRESULT NewDictionary(JuxLib::CJuxDictionary& dictionary) {
  dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  return dictionary.Split();
}

}  // namespace EnvShared
