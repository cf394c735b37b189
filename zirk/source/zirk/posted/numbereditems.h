// A page's items as the page writer numbers its input fields: the included
// items that are neither mirrors nor layout cells, walked forward, since
// the posted indices come in order; and the walk of a page's posted item
// groups over them.
#pragma once

#include "forms/grid/layoutitem.h"
#include "posted/postedindex.h"
#include "posted/unplacedfield.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/page.h"

#include <cstdint>
#include <string_view>

class NumberedItems {
 public:
  explicit NumberedItems(Page& page) : node_(page.items.GetHead()) { SkipUnnumbered(); }

  // The item numbered `position`; null past the last, or behind the walk.
  Item* At(std::uint32_t position) {
    while (node_ != nullptr && index_ < position) {
      node_ = node_->next;
      ++index_;
      SkipUnnumbered();
    }
    return node_ != nullptr && index_ == position ? node_->element : nullptr;
  }

  static bool IsNumbered(const Item& item) {
    return IsIncludedItem(item) && !item.mirror && !item.IsLayoutOnly();
  }

 private:
  void SkipUnnumbered() {
    while (node_ != nullptr && !IsNumbered(*node_->element)) node_ = node_->next;
  }

  WytGuiBase::ListNode<Item*>* node_;
  std::uint32_t index_ = 0;
};

// Each item group of `group` (a page's posted fields, its offset behind the
// page index) in order: the item numbered by the group's index is prepared
// with `preparation` and handed to `visit(item, fields, field)` with the
// group's fields and its field name without the letter ("3_1"); a group
// no item takes is a read error (posted/unplacedfield.h). The first failure of a posted index,
// a preparation or `visit`.
template <class Visit>
HRESULT WalkItemGroups(Page& page, ViewProcessContext& context, PostedFieldList& group,
                       const ItemPreparation& preparation, Visit visit) {
  NumberedItems items(page);
  PostedFieldList fields;
  HRESULT read = ReadPostedIndex(group, fields, true, true);
  for (; read == S_OK; read = ReadPostedIndex(group, fields, false, true)) {
    const std::string_view field = fields.current_name.View().substr(1);
    Item* item = items.At(group.index);
    if (item == nullptr) {
      RecordUnplacedField(context, fields.current_name.View());
      continue;
    }
    if (const HRESULT prepared = item->PrepareItem(context, preparation, false); FAILED(prepared)) {
      return prepared;
    }
    if (const HRESULT visited = visit(*item, fields, field); FAILED(visited)) return visited;
  }
  return FAILED(read) ? read : S_OK;
}
