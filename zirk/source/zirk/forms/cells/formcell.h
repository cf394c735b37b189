// FormCell: one cell of a form page as the form reader hands it to the
// item set-up (Item::SetupFromCell): what kind of cell it is, the object and
// attribute it shows, how it spans the layout, its label and, for a list
// field laid out in a nested grid, the nested layout's rows. FormReader: what
// the set-up reads of the form reader that is reading the form, the names
// used on the page so far among it. The reader fills both; least forms of
// the reader's records, which the form layout readers complete.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FormCell {
  // 1 an attribute path, 2 display items, 3 a static element, 5 and 6 a
  // form page; any other value a field.
  static constexpr std::int32_t kAttributeCell = 1;
  static constexpr std::int32_t kDisplayItemsCell = 2;
  static constexpr std::int32_t kStaticCell = 3;
  static constexpr std::int32_t kFormPageCell = 5;
  static constexpr std::int32_t kSecondFormPageCell = 6;
  std::int32_t kind = 0;
  JuxLib::CJuxObject object;
  JuxLib::CJuxObject attribute;
  JuxLib::CJuxValueArray path;
  // The field definition's aggregate and the display aggregate; blank when
  // the cell has none.
  JuxLib::CJuxValue field;
  JuxLib::CJuxValue display;
  // The cell continues a spanning cell to the right, and downwards.
  std::array<bool, 2> span_copy{};
  std::array<bool, 2> layout_cell{};
  bool property14 = false;
  bool new_row = false;
  WytGuiBase::AnsiStr label;
  WytGuiBase::AnsiStr reference;
  // The nested layout of a list field: per row the "colspan" texts of its
  // cells, as the layout reads them; none when the cell has no layout.
  using NestedRow = std::vector<std::string>;
  std::optional<std::vector<NestedRow>> nested_layout;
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
};
