/*
 * Gives the characters of a value for output, using a string as it is and converting other values
 * first.
 */
#include "framework/stringview.h"

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The result may point into `value` or into `converted`, so both must outlive its use.
const char* StringValueChars(const CJuxValue& value, CJuxString& converted) {
  if (value.GetTag() == JuxLib::JuxTag::kString) return CJuxString::GetChars(value);
  converted = CJuxString::FromValue(value);
  return converted.GetChars();
}

HRESULT UITextStringView::FormatValue(const CJuxValue& value) const {
  // A null value writes no element and counts as success.
  if (JuxLib::IsNullValue(value)) return S_OK;
  CJuxString converted;
  return WriteTextElement(CmGen::OVTZIRK_1_1001_SchemaBase::Element::kViewString,
                          StringValueChars(value, converted));
}
