// ValueListContext: the working record of one list while it is prepared
// and written, or while one of its client requests is answered: the rows,
// the item whose rows they are, its columns, cells and writers, the sort
// and group tables of its sort part, the list's filter, paging, selection
// and card state, and the call context it holds while it lives. The
// preparation steps run in their order: PrepareDisplayView,
// PrepareParameters, PrepareColumns, PrepareData (with PrepareCard), each
// only after the ones before answered no failure; the list writers follow.
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/argumentrecord.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "language/expressions/callcontextscope.h"
#include "lists/context/rowloadplan.h"
#include "lists/sorting/sortcontext.h"
#include "viewtree/item/itemloadchecks.h"
#include "viewtree/vc.h"
#include "wytgui/ansistr.h"
#include "wytgui/kvmap.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class ColumnItem;
class Item;
class ItemSettings;
struct InplaceEditor;
struct PendingSelection;
struct ViewProcessContext;

// An aggregation line of a list: the columns it aggregates (by their
// names), the kernel method that aggregates a column's values and the two
// texts the writer is given.
struct AggregationDefinition {
  std::vector<WytGuiBase::AnsiStr> columns;
  JuxLib::CJuxObject method;
  WytGuiBase::AnsiStr first_text;
  WytGuiBase::AnsiStr second_text;
};

// The sort part (SortContext, the list sort context that the sort use cases
// also build alone) comes first.
class ValueListContext : public SortContext {
 public:
  static constexpr std::uint32_t kMaxColumns = SortContext::kMaxColumns;
  // The rows written by default on a page when the web configuration
  // names none.
  static constexpr std::int64_t kDefaultPageSize = 100;
  template <class T>
  using PerColumn = std::array<T, kMaxColumns>;

  // A context the caller fills by hand: no transaction, no call context.
  ValueListContext();
  // The context of the list `values` (linked) of `item` at nesting `level`:
  // the rows counted (blank 0, a scalar 1, a list its elements), the call
  // context of the context's current object and the item's attribute
  // definition entered for the context's transaction (put back when the
  // list context ends), the print mode from the engine's transaction
  // variables 14 (a form rendered as XML) and 17 (display only), the page
  // size from the web configuration (JUX.1.1001.1.116828; 100 when unset).
  // (lists/context/listconstruction.cpp)
  ValueListContext(ViewProcessContext& context, Item& item, std::uint32_t level,
                   const JuxLib::CJuxValue& values, ItemSettings* settings);
  ValueListContext(const ValueListContext&) = delete;
  ValueListContext& operator=(const ValueListContext&) = delete;

  // The text that keeps of "objects" those meeting every condition:
  // "NOCHECK EVALUATE $objects WHERE (A) AND (B)", each condition bracketed
  // so that an OR inside one does not reach the others. Empty conditions and
  // those that are no string add nothing. False when the text cannot be
  // made. (lists/context/valuelistcontext.cpp)
  static bool BuildQueryBasedCondition(const JuxLib::CJuxValueArray& conditions,
                                       WytGuiBase::AnsiStr& query);

  // Keeps of `objects` those that satisfy every condition of `conditions`
  // (kernel query conditions), searched in the context's transaction. No
  // condition that adds a text changes nothing; a text that cannot be made
  // or a search that fails empties the list (traced), so that no row the
  // conditions exclude is shown. 0 always.
  [[nodiscard]] HRESULT EvalQueryBasedCondition(const Item& item,
                                                const JuxLib::CJuxValueArray& conditions,
                                                JuxLib::CJuxValueArray& objects);

  // Asks the item for its state (GetState) once: a state value that is
  // unset, an error or a null reference is read; a set one stays.
  void FetchItemState();

  // ---- Cells (lists/context/listcells.cpp). Each sends its telemetry event.
  // Loads into `out` the cell of the first row equal to `row` in the first
  // column named `column_name` (an empty name: the first column), which
  // `column_out` receives, with the row and column positions on the
  // context's index path while it loads. 0 without such a row (`column_out`
  // untouched); E_FAIL when the index path is full, the cell still loaded.
  [[nodiscard]] HRESULT GetData(ViewProcessContext& context, const JuxLib::CJuxValue& row,
                                std::string_view column_name, ColumnItem** column_out,
                                const JuxLib::CJuxValue& data, JuxLib::CJuxValue* out,
                                std::int32_t mode);
  // The value of `column` for `row_object` by the column's kind: 1 its
  // reference (with the list item's property-18 byte, its name when that
  // is empty) or its name, 2 its address, 3 its class (sub-kinds 2 and 4
  // aside), else the column's attribute, which `value_out` takes when set.
  // `checks` are the column's, read before the rows.
  [[nodiscard]] HRESULT GetValue(ViewProcessContext& read_context, ColumnItem& column,
                                 const ItemLoadChecks& checks, const JuxLib::CJuxValue& row_object,
                                 JuxLib::CJuxValue* out, JuxLib::CJuxValue* value_out);
  // Narrows a column's `values` to the rows that pass the filter, in the
  // filter's order, when the filter passes fewer rows than there are
  // values.
  [[nodiscard]] HRESULT GetValuesForAggregationIfFiltered(JuxLib::CJuxValueArray& values) const;
  // The display value of `value` in a column whose attribute definition is
  // of class JUX.1.1.1.19210: the method JUX.1.1.1.19211 of the list's
  // attribute definition called on the context's object; `out` untouched
  // without one.
  [[nodiscard]] HRESULT CallLineGetDisplayAction(ViewProcessContext& context,
                                                 const JuxLib::CJuxValue& value,
                                                 const JuxLib::CJuxObject& list_attribute,
                                                 const JuxLib::CJuxObject& column_attribute,
                                                 JuxLib::CJuxValue* out);
  // Writes the aggregation line below the rows: one entry per aggregated
  // column that is a list column other than the first, its values
  // (`column_values` by column position, narrowed to the filtered rows)
  // aggregated by the line's method. Stops at the first failure and
  // returns it; E_POINTER without a writer. (lists/context/aggregationline.cpp)
  [[nodiscard]] HRESULT WriteAggregationLine(
      const AggregationDefinition& aggregation, ViewProcessContext& context,
      const std::vector<JuxLib::CJuxValueArray>& column_values);

  // ---- Preparation: the display view and the columns.
  // The columns and fuzzy columns of the list's stored setting (its
  // settings dictionary, the item's state when the context has none; the
  // simple column definition in a widget), the object that defined them,
  // and the item's display kind (PrepareDisplayKind), blank for a list
  // attribute that starts without rows (JUX.1.1.1.19285). S_OK.
  // (lists/columns/displayview.cpp)
  [[nodiscard]] HRESULT PrepareDisplayView(ViewProcessContext& context);
  // "ShowIcon" and "ShowListHeader": the item's control options, else its
  // settings (the icon, when the settings show none, the web configuration's
  // JUX.1.1001.1.439226); an item with a view-mode code keeps both. Sends
  // its telemetry event; S_OK. (lists/context/listparameters.cpp)
  [[nodiscard]] HRESULT PrepareParameters(ViewProcessContext& context);
  // The item's column items made (Item::PrepareColumnItems), the
  // selection mode and header flags, the columns (at most kMaxColumns),
  // their text filters and query conditions, the sort and group positions,
  // card pages and paging. S_OK. (lists/context/listcolumns.cpp)
  [[nodiscard]] HRESULT PrepareColumns(ViewProcessContext& context);

  // ---- The rows (lists/context/listdata.cpp)
  // Which rows are written and in which order: the rows the attribute's
  // filter method (JUX.1.1.1.12602), the display view's object
  // (JUX.1.1.1.6607) and the columns' query conditions keep, the cells that
  // sorting and text filters need loaded, the column text filters applied,
  // the rows sorted, the page window moved to a forced selection, the cards
  // prepared, widget and placeholder lists limited and the selection
  // resolved. The first failure of the filter, version and sort steps (the
  // later of those are skipped after it); the window, cards, limits and
  // selection still run.
  [[nodiscard]] HRESULT PrepareData(ViewProcessContext& context);
  // Loads the cells of source row `row` that `plan` (PlanRowLoads' answer,
  // made once for all the rows) names: on the first pass those that sort or
  // filter, keep a direct value, the first column or, in print mode, all;
  // on the second pass the others; none at or past `column_count`. With
  // `load_definitions` every column whose attribute asks for it
  // (JUX.1.1.1.18157) notifies the row object (JUX.1.1.1.2109). With cards
  // and `card_only` the row's card instead. The text filters set `hidden`
  // for a row that fails one; their columns load first, and a row one of
  // them hides reads no other cell. The result of the last load;
  // E_INVALIDARG for a row beyond the list.
  [[nodiscard]] HRESULT LoadRowValues(ViewProcessContext& context, bool& hidden, std::uint32_t row,
                                      bool card_only, bool second_pass, bool load_definitions,
                                      const RowLoadPlan& plan);
  // The cells a row loads on each pass, with each column's load checks and
  // text filter read once.
  RowLoadPlan PlanRowLoads(const ViewProcessContext& context) const;
  // Matches the text of `value` (column `column`, source row `row`, kept in
  // `column_filter_texts`) with the column's filter text: alternatives
  // split at "||", terms at "&&", each term a "*"-wrapped wildcard pattern
  // ("?" one character); an alternative passes when all its terms match, a
  // filter without terms passes. Sets `hidden` when none passes; a row
  // already hidden stays so. S_OK.
  [[nodiscard]] HRESULT ApplyColumnFilter(ViewProcessContext& context, bool& hidden,
                                          std::uint32_t row, std::uint32_t column,
                                          const JuxLib::CJuxValue& value);

  // ---- Cards (lists/context/listcards.cpp)
  // Prepares the card page of display position `position` (its source row
  // through the sort order) through the desk views of the item's view-mode
  // code, inside the page window `first` to `end` (one past the last; 0 and
  // 0: no window), gathering the attribute definitions the cards need in
  // `collector`. S_OK for a list without cards; else the form's result.
  [[nodiscard]] HRESULT PrepareCard(ViewProcessContext& context, std::uint32_t position,
                                    JuxLib::CJuxValueArray& collector, std::uint32_t first,
                                    std::uint32_t end);

  // ---- Paging (lists/context/listpaging.cpp). Not paged, in print mode or
  // without rows, the window is the whole list.
  // The window `first` to `last` (inclusive; both 0 without rows): from the
  // settings' "firstrow" (one beyond the rows is cleared from the settings,
  // the window starts at 0) of PageSize rows; without a size up to the
  // last row. The result of clearing "firstrow".
  [[nodiscard]] HRESULT GetPageWindow(std::uint32_t& first, std::uint32_t& last,
                                      bool* use_default_size) const;
  // Moves the window to the page that shows display position `position`
  // and keeps its first row as "firstrow"; a page size of 0 or less (no
  // pages) starts at 0. Nothing without a page size. The result of storing.
  [[nodiscard]] HRESULT ShowRowPage(std::uint32_t position, std::uint32_t& first,
                                    std::uint32_t& last, bool* use_default_size);
  // GetPageWindow, then, for a forced object list `forced` whose first
  // object is on another page, the page that shows it.
  [[nodiscard]] HRESULT PageToForcedSelection(const JuxLib::CJuxValue& forced, bool force,
                                              std::uint32_t& first, std::uint32_t& last,
                                              bool* use_default_size);
  // The page size a window uses: `page_size` when `use_default_size` points
  // to true, else the settings' "itemsperpage", else `page_size`.
  JuxLib::CJuxValue PageSize(const bool* use_default_size) const;
  // The source row at display position `position` (the sort order's, else
  // the position itself).
  std::uint32_t SourceRowAt(std::uint32_t position) const;
  // The window `first` to `last` leaves rows out.
  bool IsPartialWindow(std::uint32_t first, std::uint32_t last) const;

  // ---- Selection (lists/context/listselection.cpp)
  // Matches `selection` with the rows and writes `text` ("row#ident" joined
  // by ";", then "/" and `column` when it is a non-empty text): with a
  // selection attribute the lines it marks; row indices below the rows;
  // aggregates by value; objects on the shown page, or (first entry
  // forced, or while `choosing`) on every page, a forced one then shown.
  // Each entry takes a row not taken yet; entries that find none are
  // removed from `selection`.
  void ResolveSelection(WytGuiBase::AnsiStr& text, const JuxLib::CJuxValue& column, bool force,
                        bool choosing);
  // The selection step of PrepareData: unless the item's "_selectioncolumn"
  // names a column the list no longer has (then the selection waits),
  // resolves it, stores it back (Item::SetSelection) and, forced, keeps a
  // copy in `forced_selection`. The result of storing.
  [[nodiscard]] HRESULT PrepareSelection(ViewProcessContext& context,
                                         const JuxLib::CJuxValue& force);
  // A column of the list has the reference text `key`.
  bool HasColumnKey(std::string_view key) const;

  // ---- Line feeds and context menus (lists/context/linefeeds.cpp)
  // Loads the column whose reference text is `column_reference` (empty: the
  // first column) for the context's object into `values`; `column_out`
  // receives it. 0, also when no column matches or the column holds no
  // value; the load's error otherwise.
  [[nodiscard]] HRESULT FeededGetData(ViewProcessContext& context, const JuxLib::CJuxValue& value,
                                      std::string_view column_reference, ColumnItem** column_out,
                                      JuxLib::CJuxValue* values, std::int32_t mode);
  // Writes the context menu of the `selected` lines for the column at
  // `path` through the menu item's in-place writer; `arguments` is the
  // menu's argument text. A line that fails to prepare leaves the menu
  // unwritten and is the answer; E_POINTER without a list item.
  [[nodiscard]] HRESULT GetContextMenu(ViewProcessContext& context,
                                       const JuxLib::CJuxValue& selected, const char* path,
                                       const char* arguments);
  // The editor of the cell of `target` that shows `attributeDefinition`
  // of `objectClass` along `path`: the model's answer
  // (viewtree/inplace/inplaceeditor.h) evaluated through the thread's expression
  // cache in the context's transaction, with "objclass", "attrdef" and
  // "path" in the global scope and `target` as this-object. An argument
  // that is no kernel object asks nothing and finds none. 0 always.
  // (lists/context/inplaceapplication.cpp)
  [[nodiscard]] HRESULT GetInplaceApplication(ViewProcessContext& context,
                                              const JuxLib::CJuxValue& target,
                                              const JuxLib::CJuxValue& object_class,
                                              const JuxLib::CJuxValue& attribute_definition,
                                              const JuxLib::CJuxValueArray& path,
                                              InplaceEditor& editor);

  // ---- In-place editing (posted/inplaceedit.cpp, where the list writers
  // and the result applications it answers with are in reach)
  // The in-place step `command` (an "INPLACEEDIT_" command before its "|",
  // `force` read from its tail) on the `selected` rows for the column whose
  // reference text is `column` (empty: the first column): the display view
  // and the columns prepared, then EditInplace.
  [[nodiscard]] HRESULT InplaceEdit(ViewProcessContext& context, std::string_view command,
                                    const JuxLib::CJuxValueArray& selected, std::string_view column,
                                    bool force);
  // The step on the columns the list holds, in the request's transaction:
  // a feeded list's posted "keys" added to its rows; the rows refused
  // (posted/inplacesteps.h); "INPLACEEDIT_START" checks the rows, locks them
  // and backs the transaction up for the next request; "INPLACEEDIT_ABORT"
  // aborts it; commit and paste store the posted cells ("f", the list's
  // index path, "_" the row's position among the rows, "_" the column's
  // position), cut and delete empty them (posted/inplaceclipboard.h), undo
  // restores what the user's last recorded action replaced; each of these
  // commits (flags 0x241) and records what it replaced for the next undo,
  // and a failed commit leaves the transaction backed up for the user to
  // correct. The rows are written again between the in-place writer's
  // BeginInplace and EndInplace (with the error text of a failed step and
  // the objects the commit touched), and the engine state is saved. The
  // first failure; a refusal is a kernel error naming the row or cell.
  [[nodiscard]] HRESULT EditInplace(ViewProcessContext& context, std::string_view command,
                                    const JuxLib::CJuxValueArray& selected, std::string_view column,
                                    bool force);

  ViewProcessContext* context = nullptr;
  // The item whose rows are written; not owned.
  Item* item = nullptr;
  // The nesting level the list is written at; cells are one deeper.
  std::uint32_t level = 0;
  // The row values, as the array the steps read (`values` as given).
  JuxLib::CJuxValueArray objects;
  // The rows of the list in all (`row_count` of the sort part: those
  // written) and its columns, at most kMaxColumns.
  std::uint32_t total_count = 0;
  std::uint32_t column_count = 0;
  // Per column, one value per source row: the cell, the object or
  // aggregate holding the cell's attribute, the secondary value and the
  // text a column's filter is matched against; and each column's filter.
  // The holders and secondary values are empty while no cell has one.
  PerColumn<JuxLib::CJuxValueArray> column_values;
  PerColumn<JuxLib::CJuxValueArray> column_holders;
  PerColumn<JuxLib::CJuxValueArray> column_secondary;
  PerColumn<JuxLib::CJuxValueArray> column_filter_texts;
  // Per column position (never the position of the column setting entry):
  // the text filter of the column, empty for none (PrepareColumns files
  // them, PrepareData reads them).
  PerColumn<WytGuiBase::AnsiStr> filter_texts;
  // Per sort position, the column it sorts.
  PerColumn<std::uint32_t> sort_columns{};
  // The values the data writer collects, the version resolution's
  // dictionary, the card view's values and the source rows to write in
  // display order before sorting.
  JuxLib::CJuxValueArray written_values;
  JuxLib::CJuxValue version_cache;
  JuxLib::CJuxValueArray card_values;
  JuxLib::CJuxValueArray display_rows;
  // The item's control settings; not owned.
  ItemSettings* settings = nullptr;
  // The icon column, the column header, the header's menus and the
  // selection column are written.
  bool show_icon = true;
  bool show_list_header = true;
  bool column_menus = false;
  bool selection_column = false;
  // The object of the list's display view, whose action filters the rows;
  // the total a widget list reports instead of its row count.
  JuxLib::CJuxValue display_object;
  JuxLib::CJuxValue widget_total = JuxLib::CJuxInteger::FromInt64(0);
  bool widget_total_set = false;
  // The list is rendered without interaction: no paging, no row limits.
  bool print_mode = false;
  // A placeholder list (its rows limited by "MaxRows"); rows whose kind
  // keeps its own order (not sorted).
  bool placeholder = false;
  bool keeps_own_order = false;
  // The objects of the list become the versions the view shows (not when
  // the item's flag word asks for no version resolution).
  bool resolves_versions = true;
  // Every set query condition of the column setting entries that match a
  // column (PrepareColumns), in column order and no blanks between them: a
  // column can add more than one, and each of them narrows the rows. The
  // filter removed rows.
  JuxLib::CJuxValueArray filter_conditions;
  bool filtered = false;
  // The column setting entries of the display view and of its fuzzy
  // columns.
  JuxLib::CJuxValueArray column_settings;
  JuxLib::CJuxValueArray fuzzy_column_settings;
  // Per column: the sort direction (0 none, 1 ascending, 2 descending), the
  // sort position and the group value (0 none).
  PerColumn<std::int32_t> column_sort_directions{};
  PerColumn<std::int32_t> column_sort_positions{};
  PerColumn<std::int32_t> column_group_modes{};
  // Per column that keeps a direct value: the written rows' entries, the
  // value behind each shown cell, and the value-range writer's copies.
  PerColumn<JuxLib::CJuxValueArray> aggregate_values;
  PerColumn<JuxLib::CJuxValueArray> direct_values;
  PerColumn<JuxLib::CJuxValueArray> direct_value_copies;
  // The parts of the row and list keys the writers compose, and the
  // context's index path as text when the list is written.
  ArgumentRecord key_parts;
  WytGuiBase::AnsiStr index_path;
  // Paging: the list is shown page by page, and the default rows per page.
  bool paging = false;
  JuxLib::CJuxValue page_size = JuxLib::CJuxInteger::FromInt64(kDefaultPageSize);
  // Selection: the mode (1 none, 3 multiple), the selection, its copy when
  // it was forced, and its text form. While the view chooses objects
  // (`choosing`, the context's selection mode) the default page size
  // applies and a selection is looked for on every page. The attribute
  // that marks a selected line of a list of aggregates; the selection a use
  // case left on the request (not owned; null: none).
  bool selectable = false;
  bool choosing = false;
  JuxLib::CJuxObject selection_attribute;
  const PendingSelection* pending_selection = nullptr;
  JuxLib::CJuxValue selection_mode = JuxLib::CJuxEnum::FromInt64(1);
  JuxLib::CJuxValueArray selection;
  JuxLib::CJuxValueArray forced_selection;
  WytGuiBase::AnsiStr selection_text;
  // Per source row, the prepared card page (none until cards are prepared),
  // and the values the card and identifier writers keep.
  std::vector<std::uint64_t> card_pages;
  JuxLib::CJuxValueArray card_names;
  JuxLib::CJuxValueArray card_idents;
  // The list's settings dictionary in the user environment.
  JuxLib::CJuxValue list_settings;
  // The kernel call context of the transaction while the list lives.
  TransactionVariableGuard call_context;
  // The item's writer entries of the list control and of its context
  // menus; not owned.
  VCListViewWriter* list_writer = nullptr;
  VCInplaceWriter* menu_writer = nullptr;
  // The column items in column order; a null entry is a column left out.
  // Not owned.
  std::vector<ColumnItem*> columns;
  // The rows that pass the list filter: their count and their positions in
  // `objects` (unset: no filter).
  std::uint32_t filtered_count = 0;
  JuxLib::CJuxValue filtered_rows;
  // The list's writer.
  ComPtr<IListViewWriter> writer;
  // The item whose in-place writer writes the list's context menus, and the
  // menu switch and control texts it is built with; not owned.
  Item* menu_item = nullptr;
  std::uint32_t menu_switches = 0;
  WytGuiBase::AnsiStr menu_texts[2];
  // The item's state dictionary (FetchItemState).
  JuxLib::CJuxValue state;
  // Counters of the list's keys (SetKeyCounter).
  WytGuiBase::KVMap key_counters;
  // A column has a text filter, a query condition.
  bool has_filter_texts = false;
  bool has_filter_conditions = false;
  // The object the shown columns were defined by, and whether the display
  // view took another one (PrepareDisplayView).
  JuxLib::CJuxValue definition_object;
  bool definition_changed = false;
};

// Sets the counter of `key` in `counters`, adding the key when it is new.
// False, with the map unchanged, when memory runs out.
bool SetKeyCounter(WytGuiBase::KVMap& counters, std::string_view key, std::int64_t counter);

// The attribute definition of the list's item starts the list without rows
// (boolean JUX.1.1.1.19285), unless the list is filtered by text or by
// condition.
bool IsObjectFlagSet(const ValueListContext& list, const ViewProcessContext& context);
