// A field locator of an application view: asks where the fields it
// describes are written on the view's page, as the index paths the posted
// field names carry, and how they are captioned.
//
//   view.field_locators.push_back(locator);  // each slot's descriptions
//   ... the page is written; each item written calls
//   LocateItemFields(view, context, item);
//   locator.slots[0].result                  // "3_0_12", or unset
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <array>
#include <vector>

class AppView;
class Item;
struct ViewProcessContext;

struct FieldLocator {
  struct Slot {
    // The identifiers or field names of the items the slot looks for.
    std::vector<WytGuiBase::AnsiStr> descriptions;
    // The caption of the item found.
    WytGuiBase::AnsiStr output_text;
    // The index path of the item found, as text; unset while none is.
    JuxLib::CJuxValue result;
  };
  std::array<Slot, 2> slots;
};

// `item` matches one of the slot's descriptions by its identifier or its
// field name, byte for byte; the slot's output text then becomes the
// item's caption. (lists/preparation/fieldlocators.cpp)
bool ReadItemDisplaySetting(const Item& item, FieldLocator::Slot& slot);
// Each slot of the view's locators that has no result yet and that `item`
// matches gets the context's index path as its result; the first item
// written that matches a slot keeps it. (lists/preparation/fieldlocators.cpp)
void LocateItemFields(AppView& view, const ViewProcessContext& context, const Item& item);
