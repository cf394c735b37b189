// The value scope of one entry of an item: whether a value (a line of a
// list, an aggregate) may be entered there. The item's entry-access rule
// names, for the value, the rights of which the context's object must grant
// one; an aggregate attribute's line also needs its set access.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/evaluation/attributepathguard.h"

class Item;
struct ViewProcessContext;

struct EntryValueScope {
  // The transaction and the mark of the attribute path published for the
  // rule; the record's end clears the path again.
  AttributePathGuard guard;
  bool changeable = false;
};

// (viewtree/setup/entryvaluescope.cpp)
// Fills `record` for `value` of `item`: unless `force` or the item's
// entry-evaluation byte is set, not changeable. Otherwise changeable unless
// the entry-access rule fails, or answers objects of which the context's
// object grants none (CheckAccess, in list order), or, for a value on an
// object that has `attribute_definition`, CheckAggregateSetAccess refuses
// it. `attribute_definition` is consumed: blank afterwards.
void PrepareEntryValueScope(EntryValueScope& record, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxValue& value,
                            JuxLib::CJuxObject& attribute_definition, bool force);
