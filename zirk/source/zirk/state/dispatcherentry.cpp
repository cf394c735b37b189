/*
 * Reads a dispatcher's options and list views while the entry is constructed, and puts the whole
 * enumeration in place of an empty list of views.
 */
#include "state/dispatcherentry.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"

namespace {

// Every value of the list-view enumeration, in the type's order.
JuxLib::CJuxValueArray AllListViews(const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxValueArray views;
  const JuxLib::CJuxValueArray entries =
      ObjectGetAggregateList_enumentries(*JuxRef_ListViewKinds(), transaction);
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const JuxLib::CJuxValue value =
        JuxLib::CJuxAggregate::FromValue(entries[i]).GetAttribute(*JuxRef_enumvalue());
    for (std::uint32_t k = 0; k < value.GetValueCount(); ++k) {
      const JuxLib::CJuxValue element = JuxLib::GetListElement(value, k);
      // An element with another tag is converted through its integer, so callers can treat the
      // result as enumeration values throughout.
      DropResult("listing a list view",
                 views.Append(element.GetTag() == JuxLib::JuxTag::kEnum
                                  ? element
                                  : JuxLib::CJuxEnum::FromInt64(element.ToInteger())));
    }
  }
  return views;
}

}  // namespace

DispatcherEntry::DispatcherEntry(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxObject& dispatcher)
    : options_(ObjectGetEnumList_dispatcheroptions(dispatcher, transaction)),
      list_views_(ObjectGetEnumList_dispatcherlistviews(dispatcher, transaction)),
      dispatcher_(dispatcher) {
  // This runs after both lists are read: a dispatcher that names even one view keeps exactly its
  // own list, and the enumeration is walked for an empty one alone.
  if (list_views_.GetCount() == 0) list_views_ = AllListViews(transaction);
}
