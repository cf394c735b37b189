// What the descents from a page down a view result's index path share (the
// client event dispatch, the branch results): the path's entries, the zoom
// entries they consume, the item a number names, and the values a parent
// lends a child while the descent is below it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <utility>

class Item;
class ItemContainer;
struct ItemPreparation;
struct ViewProcessContext;
struct ViewResult;

// The request dictionary of the context (its variables).
JuxLib::CJuxDictionary RequestDictionary(const ViewProcessContext& context);

// The entry `position` of the result's index path; false past its end.
bool PathEntry(const ViewResult& result, std::uint32_t position, std::uint32_t& entry);

// One entry of the context's zoom list consumed: S_OK without a zoom, E_FAIL
// once it is used up.
[[nodiscard]] HRESULT ConsumeZoomEntry(const ViewProcessContext& context);

// Prepares every item of `items` not excluded (nor hidden twice), in order,
// and finds the `wanted`-th (from 0) that is shown and active; `target` null
// when fewer are. The first failure stops the preparation.
[[nodiscard]] HRESULT FindWantedItem(ViewProcessContext& context, ItemContainer& items,
                                     std::uint32_t wanted, const ItemPreparation& preparation,
                                     Item*& target);

// The child of an item the index path names below it, its number, and
// whether the path ends at the item instead.
struct PathChild {
  Item* item = nullptr;
  std::uint32_t number = 0;
  bool path_ended = false;
};
// The position moves on by one (unless `item` is a search-form field) to
// the child's number; the child stays null when the path ends there or
// names no child. The preparation's failure.
[[nodiscard]] HRESULT FindChildOnPath(ViewProcessContext& context, Item& item,
                                      const ViewResult& result, std::uint32_t& position,
                                      const ItemPreparation& preparation, PathChild& child);

// Walks the result's index path from `items` (a page's) down to the item
// it names: an item's number, then for each level its row index (none
// below a search-form field) and its child's number. Each item on the way
// is handed to `visit(item)` and `item` is the last one found; null when
// the path names none. The first failure of a preparation or of `visit`.
template <class Visit>
HRESULT WalkIndexPath(ViewProcessContext& context, ItemContainer& items, const ViewResult& result,
                      const ItemPreparation& preparation, Item*& item, Visit visit) {
  item = nullptr;
  std::uint32_t wanted = 0;
  if (!PathEntry(result, 0, wanted)) return S_OK;
  if (const HRESULT found = FindWantedItem(context, items, wanted, preparation, item);
      FAILED(found) || item == nullptr) {
    return found;
  }
  for (std::uint32_t position = 1;; ++position) {
    if (const HRESULT visited = visit(*item); FAILED(visited)) return visited;
    PathChild child;
    if (const HRESULT found = FindChildOnPath(context, *item, result, position, preparation, child);
        FAILED(found)) {
      return found;
    }
    if (child.item == nullptr) return S_OK;
    item = child.item;
  }
}

// A value put back as it was when the keep ends.
template <class T>
class Kept {
 public:
  explicit Kept(T& value) : value_(value), saved_(value) {}
  ~Kept() { value_ = saved_; }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;

 private:
  T& value_;
  T saved_;
};

// A value lent to an item for the life of the lend.
template <class T>
class Lend {
 public:
  Lend(T*& slot, T* value) : slot_(slot), saved_(std::exchange(slot, value)) {}
  ~Lend() { slot_ = saved_; }
  Lend(const Lend&) = delete;
  Lend& operator=(const Lend&) = delete;

 private:
  T*& slot_;
  T* saved_;
};
