// The child items or columns an item gets from a list of form entries (the
// sub-entries of a cell): the entries in the kernel's display order
// (JuxTools::SortDisplayItemList), each made a cell named by the prefix and
// its position ("P(3)", FormCell::FromEntry), the cells taken by their kind
// and shown unless their entry hides them (FormCell::IsEntryDisplayed), each
// set up in a new child (Item::SetupFromCell) with its entry's options.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class Item;
struct FormReader;

// Where AddEntryItems takes its entries from and how it names them.
struct EntryItemsSource {
  // The form the entries belong to.
  JuxLib::CJuxObject form;
  // The object the children show.
  JuxLib::CJuxValue object;
  // The options of entries that have none.
  JuxLib::CJuxValueArray default_options;
  WytGuiBase::AnsiStr identifier_prefix;
  // The children are column items, each with its node in the parent's
  // first column tree.
  bool as_columns = false;
  // The item mode of each child (Item::item_mode).
  std::int32_t item_mode = 0;
};

// Appends to `parent` a child per entry of `entries` that is shown: a cell
// of kind 3 to 6, or of kind 1 or 2 whose attribute is visible (and
// searchable in a search view, allowed in the view: IsAttributeAllowedInView)
// and not yet shown by a cell of a one-step path; never the parent's
// excluded attribute, nor an entry its display object hides. `entries` is
// sorted in place and released. 0 for no entries; the status of an
// unreadable list; the first failure of setting a child up, the children
// before it staying; E_OUTOFMEMORY when a child cannot be made.
[[nodiscard]] HRESULT AddEntryItems(ViewSetup& setup, FormReader& reader, Item& parent,
                                    JuxLib::CJuxValue& entries, const EntryItemsSource& source);
