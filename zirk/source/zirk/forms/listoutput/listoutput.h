// The list output: a prepared list written through its list view control.
// WriteList writes the whole control: the List frame with its counts and
// options, the select tool and navigation, the head with a column entry
// and a head entry per shown column, the rows (WriteListRows), the
// overview of a selection list, the streaming criteria and the end of the
// list with the selection. WriteListRows writes the rows of the page
// window, plain or as a tree of groups, and in rows-only mode its own
// minimal frame; WriteListValues writes a range of rows, WriteListData one
// row with its key, leader and cards, and a cell per column.
//
// The writers read the list context (its item, rows and writer) and a
// ListOutput: what the preparation of a list leaves for its writers (the
// counts, the row order, the sort and group tables, the column facts, the
// stored group state and the options read for the list), and what the
// writers leave there (the key parts, the index path text, the card names
// and identifiers, the written rows).
//
// Every writer keeps a running result: a step runs only while nothing
// failed, and the first failure is the answer; the index path is always cut
// back to where the writer found it.
//
// This form writes each cell as the text of its value (the column item's
// WriteValue asked for the text), and leaves out what the list steps and
// the page writers supply later: the editable flag's change rules, the head
// and row template branches, icons, the aggregation line, the tasks and
// menu bar, and telemetry.
#pragma once

#include "com/hresult.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/scopes/listlinekey.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <vector>

class ColumnItem;
class ValueListContext;
struct ViewProcessContext;

// What the list writers read of one column.
struct ListColumnOutput {
  // Writes the column's cell values (as their texts); not owned, may be
  // null for a column without values.
  ColumnItem* item = nullptr;
  bool shown = true;
  // 2, 3 and 4 show the column's key itself; 1 (the default) its control.
  std::int32_t value_mode = 1;
  // Bit 6 announces the column with kind 5.
  std::uint32_t layout_word = 0;
  WytGuiBase::AnsiStr title;
  // The column's name (the head of a bracketed column, the title of its
  // groups and streaming criteria).
  WytGuiBase::AnsiStr name;
  // The column key and the reference and name paths of its attribute path.
  WytGuiBase::AnsiStr key;
  WytGuiBase::AnsiStr reference_path;
  WytGuiBase::AnsiStr name_path;
  std::uint32_t path_steps = 1;
  bool bracket = false;
  bool no_prefix = false;
  bool multiple_path = false;
  bool changeable = false;
  bool inline_editable = false;
  bool mandatory = false;
  // A group of this column is always open and counts no rows.
  bool plain_groups = false;
  // Its groups carry the column's name as their title.
  bool caption_groups = false;
  // The name a card entry of the column carries (its alternative caption,
  // else its caption).
  WytGuiBase::AnsiStr card_name;
  // The column control's group writer and value writer, when it has them.
  IViewGroup* group_writer = nullptr;
  IViewValue* value_writer = nullptr;
};

// The card of one row: the column positions of its entries, in order.
struct ListCardPage {
  std::int32_t number = 0;
  std::vector<std::uint32_t> entries;
};

struct ListOutput {
  // The list view's display kind code: "tn", "cv", "co", "pg" or empty.
  WytGuiBase::AnsiStr display_kind;
  std::uint32_t level = 0;
  std::uint32_t row_count = 0;
  std::uint32_t total_count = 0;
  std::vector<ListColumnOutput> columns;
  // Display position to source row; empty: the same.
  std::vector<std::uint32_t> row_order;
  // Per group position: the column, one key per source row, the comparer
  // (null: the default comparer) and the grouping mode.
  std::uint32_t group_count = 0;
  std::vector<std::uint32_t> sort_columns;
  std::vector<JuxLib::CJuxValueArray> sort_keys;
  std::vector<ICompareGroups*> group_comparers;
  std::vector<std::int32_t> group_modes;
  // Per column: the cell values by source row, the sort direction, sort
  // position and group mode of its head.
  std::vector<JuxLib::CJuxValueArray> column_values;
  std::vector<std::int32_t> column_sort_directions;
  std::vector<std::int32_t> column_sort_positions;
  std::vector<std::int32_t> column_group_modes;
  std::uint32_t sort_count = 0;
  std::uint32_t fuzzy_column_count = 0;
  bool show_list_header = true;
  bool column_menus = false;
  bool selection_column = false;
  bool filtered = false;
  bool editable = false;
  bool inline_editable = false;
  // The item's settings ask for the head, and their change byte.
  bool head_setting = true;
  bool settings_changed = false;
  bool option4 = false;
  bool option11 = false;
  bool option25 = false;
  // The list's attribute is of class JUX.1.1.1.427 (aggregates).
  bool aggregate_attribute = false;
  bool allows_streaming = false;
  bool streamed = false;
  bool complex_capable = false;
  // The context's flags for this list: a selection list, a placeholder list
  // (all groups open), a list written without groups.
  bool selection_list = false;
  bool placeholder = false;
  bool ungrouped = false;
  std::int32_t selection_mode = 1;
  WytGuiBase::AnsiStr selection_text;
  // Row objects of a forced selection; a group holding one opens.
  JuxLib::CJuxValueArray forced_selection;
  // The list item's control option "ExpandGroups", and the stored group
  // state: the closed groups' keys with it, else the open ones'.
  bool expand_groups = false;
  std::vector<WytGuiBase::AnsiStr> stored_groups;
  // The keys of the groups a forced selection opened (the "groups" list
  // setting gains them).
  std::vector<WytGuiBase::AnsiStr> opened_groups;
  // The row texts of the overview, by source row.
  JuxLib::CJuxValueArray row_texts;
  // Per source row: its card page (card, thumbnail, content or pages view).
  std::vector<ListCardPage> card_pages;
  JuxLib::CJuxValueArray card_names;
  JuxLib::CJuxValueArray card_idents;

  // Left by the writers: the parts of the row keys, the index path text.
  ListLineKey key_parts;
  WytGuiBase::AnsiStr index_path;
  JuxLib::CJuxValueArray written_values;

  // The source row of display position `position`.
  std::uint32_t SourceRow(std::uint32_t position) const {
    return position < row_order.size() ? row_order[position] : position;
  }
  bool HasCards() const { return !card_pages.empty(); }
};

// The placeholder of the `n`-th group without a text at one level, under
// one parent: "~!n!~".
WytGuiBase::AnsiStr GroupPlaceholder(std::uint32_t n);
// `text` cut to its first UTF-8 character (the lead byte and its
// continuation bytes); empty stays empty.
WytGuiBase::AnsiStr FirstCharacter(const WytGuiBase::AnsiStr& text);

// (forms/listoutput/listwrite.cpp)
[[nodiscard]] HRESULT WriteList(ValueListContext& list, ListOutput& output,
                                ViewProcessContext& context);
// One OverviewEntry per written row whose value is an object, in display
// order, for a selection list; E_FAIL at a full index path (the overview
// still ended).
[[nodiscard]] HRESULT WriteListOverview(ValueListContext& list, ListOutput& output,
                                        ViewProcessContext& context);
// A sort, group and filter column per shown column. Always 0.
[[nodiscard]] HRESULT WriteListStreamingCriteria(ValueListContext& list, ListOutput& output);
// A ListIdent per card name of a list with cards.
[[nodiscard]] HRESULT WriteListIdents(ValueListContext& list, ListOutput& output);
// The key parts of the list: text 1 the current object's identification,
// text 2 the address of the list's attribute definition, the character
// "1" for an editable list.
void SetListKeyParts(ValueListContext& list, ListOutput& output, ViewProcessContext& context);

// (forms/listoutput/listgroups.cpp)
// With `rows_only` the frame is a ListPart with the navigation, and the
// overview follows it.
[[nodiscard]] HRESULT WriteListRows(ValueListContext& list, ListOutput& output,
                                    ViewProcessContext& context, bool rows_only);

// (forms/listoutput/listrows.cpp)
// The rows of display positions `from` to `till`: nothing when `till` is
// before `from`; inside a ListBody of their own unless `within_group`.
[[nodiscard]] HRESULT WriteListValues(ValueListContext& list, ListOutput& output,
                                      ViewProcessContext& context, std::int64_t from,
                                      std::int64_t till, bool within_group);
