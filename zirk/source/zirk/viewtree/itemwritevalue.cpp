// Least form until the forms' writers are built: nothing is written and the
// entry's text is the value's own text (a string, or an integer in decimal).
#include "viewtree/item.h"

#include <string>

HRESULT Item::WriteValue(ViewProcessContext&, std::int32_t, const JuxLib::CJuxValue& value, bool,
                         WytGuiBase::AnsiStr* text) {
  const JuxLib::CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() == JuxLib::JuxTag::kString) {
    *text = WytGuiBase::AnsiStr(JuxLib::CJuxString::GetChars(scalar));
  } else if (scalar.GetTag() == JuxLib::JuxTag::kInteger) {
    *text = WytGuiBase::AnsiStr(std::to_string(scalar.ToInteger()));
  } else {
    text->Release();
  }
  return S_OK;
}
