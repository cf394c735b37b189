#include "h/valuearrayblock.h"

#include "h/juxvaluearray.h"

#include <algorithm>

void AllocValueArrayBlock(JuxLib::CJuxValue& value, std::uint32_t count, std::uint32_t capacity) {
  // The block is made with its room; the elements past the count go again.
  JuxLib::CJuxValueArray list = JuxLib::CJuxValueArray::WithSize(std::max(count, capacity));
  if (list.GetCount() < count || FAILED(list.Trunc(count))) {
    value = JuxLib::CJuxValue();
    return;
  }
  value = std::move(list);
}
