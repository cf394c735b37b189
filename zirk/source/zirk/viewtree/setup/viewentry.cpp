/*
 * Builds a view entry from a definition aggregate by reading its two lists, each with a count that
 * tells a refused read from a real list.
 */
#include "viewtree/setup/viewentry.h"

#include "h/juxrefs.h"

namespace {

// The list and its count; a refused read keeps the list and counts 0.
void TakeList(JuxLib::CJuxValueArray list, JuxLib::CJuxValueArray& target, std::uint32_t& count) {
  // A refusal arrives as a single element holding a failed result, so longer lists are counted
  // without a look inside.
  const bool refused = list.GetCount() == 1 && FAILED(list[0].GetResult());
  count = refused ? 0 : list.GetCount();
  target = std::move(list);
}

}  // namespace

ViewEntry* LoadViewEntry(const JuxLib::CJuxValue& aggregate) {
  ViewEntry* entry = new ViewEntry;
  if (entry == nullptr) return nullptr;
  entry->values[0] = aggregate;
  const JuxLib::CJuxAggregate record = JuxLib::CJuxAggregate::FromValue(aggregate);
  TakeList(AggregateGetAggregateList_viewentryfirst(record), entry->first_list, entry->first_count);
  TakeList(AggregateGetAggregateList_viewentrysecond(record), entry->second_list,
           entry->second_count);
  return entry;
}
