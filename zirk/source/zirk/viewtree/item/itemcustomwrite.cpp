// The write of an item's value through its own control.
#include "viewtree/item/item.h"

// Least form: no control takes a value to store yet, so nothing is refused.
HRESULT Item::WriteCustomValue(ViewProcessContext&, const JuxLib::CJuxValueArray&, std::int32_t) {
  return S_OK;
}
