// The menu of one list column's head, written as a Menu element of
// CmGen::CommonMenu: the sort and group choices, the kernel's calculation
// entries, the filter and fix entries, the column widths and the commands
// that move, remove and add columns. An entry either names a request of the
// list (a verb and the column key, with branch id 5001) or runs a script of
// the browser's list (no branch id). The caller gathers the column's state
// into ColumnMenuFacts; the list view control answers its "COLMENU"
// request with this menu, and the engine's fed-list use case writes it in
// fed-list mode for a list whose rows the kernel's caller supplies.
//
// Every text is a kernel string resource. The scripts carry the column key
// and the attribute's address as the bodies of single-quoted script strings
// (WytGuiBase::Escape), so that no key can end its string or the script.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string_view>

class CMenuCtx;

struct ColumnMenuFacts {
  // The simple references of the column's attribute path joined by ",".
  std::string_view column_key;
  // The move, remove and add commands may be offered.
  bool columns_changeable = false;
  // Neither sort nor group choices; no group choices.
  bool hide_sort_menu = false;
  bool hide_group_menu = false;
  // The browser sorts: the sort choices notify the control with the index.
  bool client_sort = false;
  // The last attribute definition of the column's path; may be blank.
  JuxLib::CJuxObject attribute;
  // 0 unsorted, 1 ascending, 2 descending.
  std::int64_t direction = 0;
  std::int64_t group_mode = 0;
  // The column's position among `count` shown columns (or among the fuzzy
  // columns, with `fuzzy`).
  std::int64_t index = 0;
  std::int64_t count = 0;
  bool fuzzy = false;
  bool object_list = false;
  // Menu objects handed to the kernel for the calculation entries.
  JuxLib::CJuxValueArray calculation_menus;
  bool filtered = false;
  bool filter_hidden = false;
  bool fixable = false;
  bool fixed = false;
  // Columns may be added while `count` is below it.
  std::int64_t column_limit = 50;
  // The list's view kind ("cv" has no move commands).
  std::string_view view_kind;
  // A fed list: no group choices, calculation entries or separator, and
  // the request entries carry branch id 5021 (CMenuCtx::kBranchIdEx).
  bool fed_list = false;
};

// Opens Menu in `menu`, writes the entries the facts allow and closes it.
// The first failing write ends the menu and is returned, the elements
// opened before it left open. The calculation action's own result is not
// looked at: only an answer without a menu leaves its entries out. The
// move submenu needs a neighbour: a column at 0 of a list of none or one
// has none. In fed-list mode the menu holds at most the sort choices, the
// widths, the move submenu and the delete and add entries:
//
//   facts.fed_list = true; facts.columns_changeable = true; facts.object_list = true;
//   facts.filter_hidden = true;
//   HRESULT hr = BuildListColumnMenu(menu, transaction, facts);
[[nodiscard]] HRESULT BuildListColumnMenu(CMenuCtx& menu,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const ColumnMenuFacts& facts);
