// FormCell: one cell of a form page as the page builders hand it to the item
// set-up (Item::SetupFromCell): a cell of the form's layout document (its
// ItemSetup read from the element), an entry of its entry list, or an
// attribute placed on its own; what kind of cell it is, the attribute path
// it shows, the entry's values and the four flags of a layout cell.
// FormReader: what the set-up reads of the page being built, the names used
// on the page so far among it.
//
//   FormCell cell;
//   FormCell::FromLayoutCell(cell, view, element, index_in_row, CellDepth::kTopLevel);
//   if (cell.IsShown(view, test)) item->SetupFromCell(cell, reader, object, options, {});
#pragma once

#include "forms/layout/cellreader.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "viewtree/item/itemsetuprecord.h"
#include "viewtree/viewsetup.h"
#include "wytgui/ansistr.h"
#include "wytxml/xmlnode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What FormCell::IsShown compares a cell with, and records it in.
struct ShownCells {
  // The attribute definitions placed so far in the view, and a caption for
  // each (in and out).
  JuxLib::CJuxValueArray& shown;
  JuxLib::CJuxValueArray& shown_texts;
  // When not empty: the attributes that may be placed.
  const JuxLib::CJuxValueArray& restriction;
  // The page builder collects page records.
  bool collect = false;
  // The page's condition is false, the page floats, the caller's layout flag.
  bool condition_false = false;
  bool floating_page = false;
  bool layout_flag = false;
};

struct FormCell {
  // 0 nothing to show; 1 an attribute; 2 an object field (its path shows
  // the field's display items); 3 a static element (a decoration); 4 a
  // layout cell without target; 5 and 6 a form page. Any other: a field.
  static constexpr std::int32_t kNothingCell = 0;
  static constexpr std::int32_t kAttributeCell = 1;
  static constexpr std::int32_t kDisplayItemsCell = 2;
  static constexpr std::int32_t kStaticCell = 3;
  static constexpr std::int32_t kNoTargetCell = 4;
  static constexpr std::int32_t kFormPageCell = 5;
  static constexpr std::int32_t kSecondFormPageCell = 6;

  // A cell of a layout: `setup` read from `element` (ReadCell) in the
  // transaction of `view`; kind 1 when the target names an attribute, 4
  // without target, else 0. `index` 0 is the first cell of its row.
  static void FromLayoutCell(FormCell& cell, ViewSetup& view, const WytOssXml::CXmlNode& element,
                             std::uint32_t index, CellDepth depth);
  // An entry of a form's entry list: its object, settings and sub-entries,
  // its path by the object's class (an attribute definition and the entry's
  // path prefix; an embedded form object's path and its prefix), an override
  // making it an object field. `identifier` names the entry's item.
  static void FromEntry(FormCell& cell, const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxAggregate& entry, const JuxLib::CJuxObject& form,
                        const WytGuiBase::AnsiStr& identifier);
  // `attribute` at the end of `path`, kind 1, nothing else.
  static void FromAttribute(FormCell& cell, const JuxLib::CJuxObject& attribute,
                            const JuxLib::CJuxValueArray& path);

  // Whether the cell is placed: by kind, the restriction, the attribute's
  // visibility (a layout cell stays, read-only), a search view's searchable
  // attributes, a multi-valued attribute the view refuses
  // (IsAttributeAllowedInView), collect mode, an attribute placed before (again only on a
  // longer path, or from a layout unless the view places attributes once).
  // A shown cell is recorded in `cells` with its caption, unless its label
  // stands on top or the page's condition is false.
  [[nodiscard]] bool IsShown(const ViewSetup& view, const ShownCells& cells);
  // The entry is not hidden by its display object (JuxRef_HiddenControl).
  bool IsEntryDisplayed(const JuxLib::CJuxTransaction& transaction) const;
  // The option list of the entry's options object, else `fallback`.
  JuxLib::CJuxValueArray EntryOptions(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxValueArray& fallback) const;
  // A layout cell's label text, else the entry settings' caption, in the
  // user's language; else the name of the attribute, else of the entry's
  // object.
  WytGuiBase::AnsiStr Caption(const JuxLib::CJuxTransaction& transaction) const;
  // The two layout-cell flags: read from a layout, and without target
  // (both: a cell of the layout only, a label or a decoration).
  std::array<bool, 2> LayoutCellFlags() const { return {setup.from_layout, setup.no_target}; }
  // The object whose name and reference the item takes.
  const JuxLib::CJuxObject& NamedObject() const;
  // The cell becomes a mirror copy of itself in a further column, or in a
  // further row, of the cell it spans (forms/cells/nestedcolumns.h).
  void BeginColumnCopy() { span_copy = {true, false}; }
  void BeginRowCopy() { span_copy = {false, true}; }

  JuxLib::CJuxValue entry;
  std::int32_t kind = kNothingCell;
  JuxLib::CJuxValueArray path;
  JuxLib::CJuxObject attribute;
  JuxLib::CJuxObject entry_object;
  JuxLib::CJuxValue entry_settings;
  JuxLib::CJuxValueArray sub_entries;
  bool label_top = false;
  bool label_bottom = false;
  bool first_in_row = false;
  JuxLib::CJuxObject form;
  JuxLib::CJuxValueArray extra_list;
  WytGuiBase::AnsiStr identifier;
  ItemSetup setup;
  // The layout element the cell was read from; null for other cells.
  WytOssXml::CXmlNode element;

  // ---- What a field definition gives a cell (Item::SetupFromCell)
  // The field definition's aggregate; blank when the cell has none.
  JuxLib::CJuxValue field;
  // The cell continues a spanning cell to the right, and downwards.
  std::array<bool, 2> span_copy{};
  bool property14 = false;
  bool new_row = false;
};

struct FormReader {
  JuxLib::CJuxTransaction transaction;
  // The names used on the page so far (Item::SetNameAndIdentifier).
  std::vector<std::string> used_names;
  bool no_mandatory = false;
  // Reading a nested form, a display form, a search form.
  bool nested = false;
  bool display = false;
  bool search = false;
  bool inline_edit = false;
  // The view being built: its context for guards and explanations; null
  // outside a view build.
  ViewSetup* view = nullptr;
  // The values a display-item filter receives (the form's kind and
  // reference values and the form).
  std::array<JuxLib::CJuxValue, 3> guard_values;
};
