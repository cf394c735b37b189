#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/postedreadtests.h"

namespace {

// Item option word bit 1: the item's conditions do not ask for aggregate
// lines.
constexpr std::uint32_t kConditionsWithoutLinesOption = 0x2;
// The item property that asks for aggregate lines.
constexpr std::int32_t kAggregateLinesProperty = 8;

// The item asks for aggregate lines by itself.
bool HasOwnAggregateLines(const Item& item) {
  if (item.settings.Answer(kAggregateLinesProperty)) return true;
  if ((item.option_word & kConditionsWithoutLinesOption) == 0 &&
      (IsParsed(item.expressions[Item::kVisible]) ||
       IsParsed(item.expressions[Item::kChangeable]))) {
    return true;
  }
  return HasPostedFields(item) || HasReadPostedFields(item);
}

bool ComputeAggregateLines(Item& item, ViewProcessContext& context) {
  if (!item.active || !item.shown || !item.list_entry) return false;
  if (HasOwnAggregateLines(item)) return true;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    Item& child = *node->element;
    if (SUCCEEDED(child.PrepareItem(context, false)) && child.CheckAggregateLines(context)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool Item::CheckAggregateLines(ViewProcessContext& context) {
  if (!aggregate_lines_computed) {
    aggregate_lines = ComputeAggregateLines(*this, context);
    aggregate_lines_computed = true;
  }
  return aggregate_lines;
}
