#include "h/sortitem.h"

namespace JuxTools {

int JuxSortItemIndex::Compare(const JuxSortItem& other) const {
  std::int64_t mine = value_.ToInteger();
  std::int64_t theirs = static_cast<const JuxSortItemIndex&>(other).value_.ToInteger();
  return mine == theirs ? 0 : mine > theirs ? 1 : -1;
}

JuxSortItem* JuxSortIndex::CreateItem(void* element) { return new JuxSortItemIndex(element); }

void JuxSortIndex::DestroyItem(JuxSortItem* item) { delete item; }

}  // namespace JuxTools
