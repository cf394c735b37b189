#include "viewtree/records/markarray.h"

#include <new>

bool MarkArray::Ensure() {
  if (marks == nullptr) marks.reset(new (std::nothrow) std::uint8_t[length]());
  return marks != nullptr;
}
