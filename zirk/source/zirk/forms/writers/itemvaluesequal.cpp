// The equality of two values of an item's attribute. Items carry no
// comparer of their own yet: the kernel's deep equality decides.
#include "h/juxequal.h"
#include "viewtree/item/item.h"

bool Item::ValuesEqual(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& first,
                       const JuxLib::CJuxValue& second) const {
  return JuxLib::KernelValuesEqual(first, second, transaction);
}
