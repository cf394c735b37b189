// The field locators of a view answered by the items written.
#include "h/indexpath.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/fieldlocator.h"

#include <algorithm>

// Either the identifier or the name is enough. The caption is written only on a match, so a slot
// that does not match keeps its text.
bool ReadItemDisplaySetting(const Item& item, FieldLocator::Slot& slot) {
  const bool matches = std::any_of(
      slot.descriptions.begin(), slot.descriptions.end(), [&item](const WytGuiBase::AnsiStr& text) {
        return text.View() == item.identifier.View() || text.View() == item.name.View();
      });
  if (matches) slot.output_text = item.caption;
  return matches;
}

void LocateItemFields(AppView& view, const ViewProcessContext& context, const Item& item) {
  for (FieldLocator& locator : view.field_locators) {
    for (FieldLocator::Slot& slot : locator.slots) {
      // The filled slot is tested first because ReadItemDisplaySetting writes the caption: in the
      // other order a later match would replace the text of the first.
      if (JuxLib::HasValue(slot.result) || !ReadItemDisplaySetting(item, slot)) continue;
      // Index entries 3, 0 and 12 give "3_0_12".
      const WytGuiBase::AnsiStr path =
          FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
      slot.result = JuxLib::CJuxString::FromAnsiStr(path);
    }
  }
}
