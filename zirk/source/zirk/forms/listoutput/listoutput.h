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
// The writers read the list context (its item, rows, counts, row order,
// sort and group tables, cells, head states, selection and writer) and
// leave there the key parts, the index path text, the card names and
// identifiers and the written rows; a ListOutput holds what they read
// besides: the column facts the column items do not carry yet, the group
// keys, the stored group state and the switches read for the list.
//
// Every writer keeps a running result: a step runs only while nothing
// failed, and the first failure is the answer; the index path is always cut
// back to where the writer found it.
//
// The list item's branches go through the list control's template branch
// (the writer scope's): its head branches before the head, a row's default
// branch after the row's start, its entry branches in a row's data leader,
// and a column's branches around each of its cells (the first column's
// default branch takes the place of the row's icon).
// After the rows come the item's tasks, or else its menu bar. This form
// writes each cell as the text of its value (the column item's WriteValue
// asked for the text). The model's change rules may leave the list not
// editable (JUX.1.1001.1.240030). While a list or its rows alone are
// written, its controls read whether it is editable from the context.
#pragma once

#include "com/hresult.h"
#include "h/argumentrecord.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "lists/context/valuelistcontext.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <vector>

class ColumnItem;
class TimedEvent;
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
  // The column's attribute definition; blank for none.
  JuxLib::CJuxValue definition;
  // The column key and the reference and name paths of its attribute path
  // (the name path is what the head shows as the column's name).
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
  // The aggregation line the column has a cell in: the method that
  // aggregates its values and the writer's two texts (the line's columns
  // are those that name it); null for a column without one. Not owned.
  const AggregationDefinition* aggregation = nullptr;
};

// The card of one row: the column positions of its entries, in order.
struct ListCardPage {
  std::int32_t number = 0;
  std::vector<std::uint32_t> entries;
};

// What the writers read besides the list context: the facts of the list's
// item and columns, the context's switches for the list, the group keys and
// state, the overview's row texts and the cards.
struct ListOutput {
  // The list view's display kind code: "tn", "cv", "co", "pg" or empty.
  WytGuiBase::AnsiStr display_kind;
  // Per column of the list context, what the writers read of it.
  std::vector<ListColumnOutput> columns;
  // Per group position: one key per source row.
  std::vector<JuxLib::CJuxValueArray> sort_keys;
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
  // The list item's control option "ExpandGroups", and the stored group
  // state: the closed groups' keys with it, else the open ones'. A group a
  // forced selection opens adds its key to the list setting "groups" of
  // the list context's settings.
  bool expand_groups = false;
  std::vector<WytGuiBase::AnsiStr> stored_groups;
  // The row texts of the overview, by source row.
  JuxLib::CJuxValueArray row_texts;
  // The settings' flag (IsFlagSet) that lets object rows ask for their
  // class flags; the item's settings do not answer it yet, so it is on.
  bool row_flags_setting = true;
  // What a row's flags and key read of the settings: the options 5, 6, 10
  // and 29 of the option list (29: no row is edited), the base entry's flag
  // (every row carries the full key), the list setting, the default-on entry
  // (on without it), the mandatory setting, and whether rows of values are
  // shown by their entries (value rows with a data leader).
  bool option5 = false;
  bool option6 = false;
  bool option10 = false;
  bool option29 = false;
  bool base_entry = false;
  bool list_setting = true;
  bool default_on = true;
  bool mandatory_setting = false;
  bool shown_by_entries = false;
  // The settings ask for the item's menu bar after the rows (when the
  // item has no tasks); the item's settings do not answer it yet, so it is
  // on.
  bool menubar_setting = true;
  // The item's entry branch mode: 1 writes a row's data leader for its
  // entry branches only when none of them is the row branch.
  std::int32_t entry_branch_mode = 0;
  // Per source row: its card page (card, thumbnail, content or pages view).
  std::vector<ListCardPage> card_pages;

  bool HasCards() const { return !card_pages.empty(); }
};

// What the writers read of the prepared `list`: a column output per column
// item, in column order, the list item's editable, inline-editable,
// aggregate and streaming facts, its list setting and its view-mode code
// as the display kind, and the options of the list's settings.
// (forms/listoutput/listfacts.cpp)
ListOutput ListOutputOf(const ValueListContext& list, const ViewProcessContext& context);

// The source row of display position `position`: through the list's row
// order once the rows were ordered. (forms/listoutput/listwrite.cpp)
std::uint32_t SourceRow(const ValueListContext& list, std::uint32_t position);
// Begins a list writer's telemetry event with the ids of the context's
// object, its class and the list's attribute definition.
void BeginListWriterEvent(TimedEvent& timed, const ValueListContext& list,
                          const ViewProcessContext& context);
// Fills the list settings from the item's state when they hold no value.
void LoadListSettings(ValueListContext& list);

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
// The editable-list byte of the context (what the list's controls read as
// IsListEditable) while one list is written: view option 18 and an
// editable item. The enclosing list's byte comes back at the end.
class EditableListFlag {
 public:
  EditableListFlag(ViewProcessContext& context, bool editable_item);
  ~EditableListFlag();
  EditableListFlag(const EditableListFlag&) = delete;
  EditableListFlag& operator=(const EditableListFlag&) = delete;

 private:
  ViewProcessContext& context_;
  const std::uint8_t enclosing_;
};

// The key parts of the list: the owner part the current object's
// identification, the attribute part the address of the list's attribute
// definition, the character "1" for an editable list.
void SetListKeyParts(ValueListContext& list, ListOutput& output, ViewProcessContext& context);

// (forms/listoutput/listgroups.cpp)
// With `rows_only` the frame is a ListPart with the navigation, and the
// overview follows it.
[[nodiscard]] HRESULT WriteListRows(ValueListContext& list, ListOutput& output,
                                    ViewProcessContext& context, bool rows_only);

// The state text of a cell of `column` holding `cell`: the theme's text
// for the value's enumeration setting, else the setting's own text; empty
// without a setting. (forms/listoutput/cellstate.cpp)
WytGuiBase::AnsiStr EvaluateCellState(ViewProcessContext& context, ColumnItem& column,
                                      const JuxLib::CJuxValue& cell);

// (forms/listoutput/listrows.cpp)
// The cell's value as the column item writes it (a text as itself, any other
// value by the item's control), with its text into `text`; a failed value is
// written as nothing.
[[nodiscard]] HRESULT WriteCellValue(ValueListContext& list, ColumnItem& column,
                                     ViewProcessContext& context, const JuxLib::CJuxValue& cell,
                                     WytGuiBase::AnsiStr& text);
// The rows of display positions `from` to `till`: nothing when `till` is
// before `from`; inside a ListBody of their own unless `within_group`. A
// whole list with columns (no display kind code, not a part of a list)
// ends them with its aggregation line: of every written row, or within a
// group of the group's rows.
[[nodiscard]] HRESULT WriteListValues(ValueListContext& list, ListOutput& output,
                                      ViewProcessContext& context, std::int64_t from,
                                      std::int64_t till, bool within_group);
// Whether the rows of `list` carry the full key (JoinKeyParts) rather than
// the short flags text: with the settings' base entry, without the list
// setting, for a list that is neither selectable nor `flag`ged, or with key
// parts all empty.
bool UsesFullRowKey(const ValueListContext& list, const ListOutput& output, bool flag);
// The class flags text of `object`: the decimal flags word of its class.
WytGuiBase::AnsiStr GetClassFlagsText(const ViewProcessContext& context,
                                      const JuxLib::CJuxValue& object);
// The row text of the row object `row` (the row key's sixth part): its
// class flags text when the settings' flag is on, the user may read the
// object (JUX.1.1.1.336) and its action JUX.1.1.1.12939 answers true or a
// number other than 0; else, and when the action fails, empty.
WytGuiBase::AnsiStr GetRowText(const ListOutput& output, ViewProcessContext& context,
                               const JuxLib::CJuxValue& row);

// (forms/listoutput/aggregationcells.cpp)
// The value behind the cell of `column` in source row `row`: the column's
// direct value when the row has one, else its cell value.
JuxLib::CJuxValue DirectValue(const ValueListContext& list, std::uint32_t column,
                              std::uint32_t row);
// Copies the direct values of the written rows into the copies of each
// column of `output`.
void CopyDirectValues(ValueListContext& list, const ListOutput& output);
// The aggregation lines over `values` (per column): one per aggregation
// definition the columns name, in the order of its first column, with a
// cell for each column that names it (ValueListContext::WriteAggregationLine).
// The first failure.
[[nodiscard]] HRESULT WriteAggregationLines(
    ValueListContext& list, const ListOutput& output, ViewProcessContext& context,
    const ValueListContext::PerColumn<JuxLib::CJuxValueArray>& values);
// The aggregation line alone (write mode 2): for written rows and without a
// display kind code a ListBody with the cell of each column over the
// written rows' direct values. Sends its telemetry event; the line's
// failure is traced, S_OK.
[[nodiscard]] HRESULT WriteListAggregations(ValueListContext& list, ListOutput& output,
                                            ViewProcessContext& context);
// The list by the request's write mode: 1 its rows alone (WriteListRows
// with its own frame), 2 for a list without groups its aggregation line
// alone, else the whole list (WriteList). The first failure.
[[nodiscard]] HRESULT WriteListByWriteMode(ValueListContext& list, ListOutput& output,
                                           ViewProcessContext& context, std::int32_t write_mode);
