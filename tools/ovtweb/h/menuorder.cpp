#include "h/menuorder.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "wytgui/trace.h"

#include <cstddef>
#include <span>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

std::span<const CJuxValue> OrderedValues(const CJuxValue& list) {
  return {CJuxValueArray::GetData(list), list.GetValueCount()};
}

CJuxObject EntryObject(const CJuxValue& value) {
  const bool is_object =
      value.Scalar().GetTag() == JuxLib::JuxTag::kObject && !value.Scalar().IsNullReference();
  return is_object ? CJuxObject::FromValue(value) : CJuxObject();
}

// The move of element `from` to `to`: false when `from` already moved, so
// that links forming a cycle end.
bool MoveOnce(std::vector<CJuxValue>& items, std::vector<bool>& moved, std::size_t from,
              std::size_t to) {
  if (moved[from]) return false;
  CJuxValue item = items[from];
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
  moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(from));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), item);
  moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(to), true);
  return true;
}

std::size_t FindItem(std::span<const CJuxValue> items, const CJuxObject& object) {
  for (std::size_t j = 0; j < items.size(); ++j) {
    if (EntryObject(items[j]) == object) return j;
  }
  return items.size();
}

// Where the entry at `at` links to: the place of its ordering link, or
// `items.size()` when it links to nothing in `items`.
std::size_t LinkedPlace(const CJuxTransaction& transaction, std::span<const CJuxValue> items,
                        std::size_t at) {
  const CJuxObject link = ObjectGetObject_menuorderlink(EntryObject(items[at]), transaction);
  return JuxLib::HasValue(link) ? FindItem(items, link) : items.size();
}

// The first place from `from` on whose entry links to another place, and
// that place; `items.size()` when none does.
std::size_t NextMove(const CJuxTransaction& transaction, std::span<const CJuxValue> items,
                     std::size_t from, std::size_t& to) {
  for (std::size_t i = from; i < items.size(); ++i) {
    to = LinkedPlace(transaction, items, i);
    if (to != items.size() && to != i) return i;
  }
  return items.size();
}

// True when following the links from `start` leads back to it.
bool LinksFormCycle(const CJuxTransaction& transaction, const std::vector<CJuxValue>& items,
                    std::size_t start) {
  std::size_t at = start;
  for (std::size_t step = 0; step < items.size(); ++step) {
    at = LinkedPlace(transaction, items, at);
    if (at == items.size()) return false;
    if (at == start) return true;
  }
  return false;
}

}  // namespace

CJuxValueArray ReorderByLinkAttribute(const CJuxTransaction& transaction, const CJuxValue& list) {
  // Most menus link nothing: their list stays as it is, shared, and is
  // copied only for a move.
  std::size_t to = 0;
  std::size_t i = NextMove(transaction, OrderedValues(list), 0, to);
  if (i == list.GetValueCount()) return CJuxValueArray::FromValue(list);
  std::vector<CJuxValue> items(OrderedValues(list).begin(), OrderedValues(list).end());
  std::vector<bool> moved(items.size(), false);
  bool cycle_traced = false;
  while (i < items.size()) {
    if (!MoveOnce(items, moved, i, to)) {
      if (!cycle_traced && LinksFormCycle(transaction, items, i)) {
        WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                              "menu entries link to each other in a cycle; each moved once");
        cycle_traced = true;
      }
      ++i;
    }
    i = NextMove(transaction, items, i, to);
  }
  CJuxValueArray ordered;
  for (const CJuxValue& item : items) DropResult("keeping an ordered entry", ordered.Append(item));
  return ordered;
}
