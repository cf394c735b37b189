// ValueListContext: the list being written for an item (its rows, the item
// whose rows they are, its columns and writer, the item's state and the
// counters of the list's keys), in the least form the item conditions and
// the cell reads need; the list views complete it.
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"
#include "wytgui/kvmap.h"

#include <cstdint>
#include <string_view>
#include <vector>

class ColumnItem;
class Item;
struct InplaceEditor;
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

class ValueListContext {
 public:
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
  [[nodiscard]] HRESULT GetValue(ViewProcessContext& read_context, ColumnItem& column,
                                 const JuxLib::CJuxValue& row_object, JuxLib::CJuxValue* out,
                                 JuxLib::CJuxValue* value_out);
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

  // ---- Preparation (least forms until the list views are built: the
  // display view and the columns are taken as set; lists/context/listpreparation.cpp)
  [[nodiscard]] HRESULT PrepareDisplayView(ViewProcessContext& context);
  [[nodiscard]] HRESULT PrepareColumns(ViewProcessContext& context);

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

  ViewProcessContext* context = nullptr;
  // The item whose rows are written; not owned.
  Item* item = nullptr;
  // The row values.
  JuxLib::CJuxValueArray objects;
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
};

// Sets the counter of `key` in `counters`, adding the key when it is new.
// False, with the map unchanged, when memory runs out.
bool SetKeyCounter(WytGuiBase::KVMap& counters, std::string_view key, std::int64_t counter);

// The attribute definition of the list's item starts the list without rows
// (boolean JUX.1.1.1.19285), unless the list is filtered by text or by
// condition.
bool IsObjectFlagSet(const ValueListContext& list, const ViewProcessContext& context);
