#include "viewtree/item/item.h"
#include "viewtree/item/postedrowcursor.h"

std::int32_t Item::GetRowMode(const PostedRowCursor* rows, bool flag) const {
  const bool rows_left = rows != nullptr && !rows->Exhausted();
  if (row_switch1 && !row_switch2 && !flag && !rows_left) return 2;
  return row_switch3 ? 2 : 1;
}
