// The child items or columns an item gets from a list of form entries (the
// sub-entries of a cell): the entries in the kernel's display order
// (JuxTools::SortDisplayItemList), each made a cell named by the prefix and
// its position ("P(3)"), the cells taken by their kind, each written into a
// new child. What makes and writes a cell is the form page builder's
// (EntryCellWriter); this walk decides which entries become children.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/viewsetup.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class Item;

// What the walk reads of a cell made from an entry.
struct EntryCell {
  // 1 and 2 an attribute shown, 3 to 6 a static element or a form page;
  // other kinds are never children.
  std::int32_t kind = 0;
  JuxLib::CJuxObject attribute;
  // The number of attribute definitions on the cell's path.
  std::uint32_t path_length = 0;
  JuxLib::CJuxObject entry_object;
  // The entry's settings aggregate; its JuxRef_entrycaption captions a
  // column.
  JuxLib::CJuxValue entry_settings;
};

// The form page builder's side of the walk.
class EntryCellWriter {
 public:
  virtual ~EntryCellWriter() = default;
  // The cell of `entry` named `identifier` (FormCell::FromEntry).
  [[nodiscard]] virtual HRESULT MakeCell(const JuxLib::CJuxAggregate& entry,
                                         const WytGuiBase::AnsiStr& identifier,
                                         EntryCell& cell) = 0;
  // The entry is shown (IsEntryDisplayed).
  virtual bool IsDisplayed(const EntryCell& cell) = 0;
  // Writes the cell of `entry` into `child` (WriteFormCell with the entry's
  // options).
  [[nodiscard]] virtual HRESULT WriteCell(const JuxLib::CJuxAggregate& entry, const EntryCell& cell,
                                          Item& child) = 0;
};

// Appends to `parent` a child per entry of `entries` that is shown: a cell
// of kind 3 to 6, or of kind 1 or 2 whose attribute is visible (and
// searchable in a search view, allowed under view flag 0x2 when
// multi-valued: IsMultipleAttributeAllowed) and not yet shown by a cell of
// a one-step path; never the parent's excluded attribute. With `as_columns` the
// children are column items, each with its node in the parent's first
// column tree. `entries` is sorted in place and released. 0 for no
// entries; the status of an unreadable list; the first failure of making
// or writing a cell, the children written before staying; E_OUTOFMEMORY
// when a child cannot be made.
[[nodiscard]] HRESULT AddEntryItems(ViewSetup& setup, Item& parent, JuxLib::CJuxValue& entries,
                                    const WytGuiBase::AnsiStr& identifier_prefix, bool as_columns,
                                    EntryCellWriter& writer);
