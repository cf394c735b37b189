/*
 * Reads list cells for display, aggregation and line actions. GetData finds a row and a column,
 * puts both positions on the context's index path while the column loads its attribute, and takes
 * them off again on return. GetValue answers from the row object itself for name, address and
 * class columns and otherwise loads the attribute into a second output.
 * GetValuesForAggregationIfFiltered cuts a column's values down to the filtered rows, and
 * CallLineGetDisplayAction lets a method of the list attribute produce a line's display. Outputs
 * stay untouched when there is nothing to show, so callers must set them beforehand.
 */
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/columnitem.h"

#include <string>
#include <utility>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The deepest index path a cell read pushes onto.
constexpr std::uint32_t kMaxIndexPath = 128;

// Column kinds and the class sub-kinds that read the attribute instead.
constexpr std::int32_t kNameColumn = 1;
constexpr std::int32_t kAddressColumn = 2;
constexpr std::int32_t kClassColumn = 3;
// Matters for class columns alone: ShowsRowObject asks it just for kind 3, so a name column with
// sub-kind 2 still shows the row's name.
bool ReadsAttribute(const ColumnItem& column) {
  return column.column_subkind == 2 || column.column_subkind == 4;
}

// The column shows the row object itself: its name, address or class.
bool ShowsRowObject(const ColumnItem& column) {
  return column.column_kind == kNameColumn || column.column_kind == kAddressColumn ||
         (column.column_kind == kClassColumn && !ReadsAttribute(column));
}

// The cell of a column that shows the row object: its address, its class,
// else its name, or with `by_reference` its reference when it has one.
CJuxValue RowObjectCell(const ColumnItem& column, const CJuxObject& row,
                        const JuxLib::CJuxTransaction& transaction, bool by_reference) {
  if (column.column_kind == kAddressColumn) return row.GetAddress();
  if (column.column_kind == kClassColumn) return row.GetClass();
  if (by_reference) {
    // An empty reference falls through to the name, so the cell is not left blank for objects
    // without one.
    CJuxValue reference = row.GetReference(false);
    if (JuxLib::HasValue(reference)) return reference;
  }
  return row.GetName(transaction);
}

// Restores the context's index path to its length at construction.
class IndexPathMark {
 public:
  explicit IndexPathMark(ViewProcessContext& context)
      : context_(context),
        path_(CJuxValueArray::FromValues(&context.index_path, 1)),
        length_(path_.GetCount()) {}
  // Runs on each way out of GetData, so a failed load or push leaves the path as long as it was.
  // The shortened copy has to be written back because path_ is separate from the context's own
  // value.
  ~IndexPathMark() {
    DropResult("restoring the index path", path_.Trunc(length_));
    context_.index_path = path_;
  }
  IndexPathMark(const IndexPathMark&) = delete;
  IndexPathMark& operator=(const IndexPathMark&) = delete;

  // Appends `position`; E_FAIL when the path is full.
  HRESULT Push(std::uint32_t position) {
    // Tested before appending: at 128 entries the push is refused and the path keeps its length.
    if (path_.GetCount() >= kMaxIndexPath) return E_FAIL;
    const HRESULT hr = path_.Append(JuxLib::CJuxInteger::FromInt64(position));
    // The context is updated after a successful append, so it does not see a half-made path.
    if (SUCCEEDED(hr)) context_.index_path = path_;
    return hr;
  }

 private:
  ViewProcessContext& context_;
  CJuxValueArray path_;
  std::uint32_t length_;
};

}  // namespace

HRESULT ValueListContext::GetData(ViewProcessContext& read_context, const CJuxValue& row,
                                  std::string_view column_name, ColumnItem** column_out,
                                  const CJuxValue& data, CJuxValue* out, std::int32_t mode) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextGetData>();
  if (timed.Wanted()) {
    const std::string name(column_name);
    const std::int64_t shown = item != nullptr ? CJuxObject::FromValue(item->object).GetID() : 0;
    timed.BeginParams({shown, name.c_str()});
  }
  const std::uint32_t row_position = objects.Index(row);
  // A row outside the list is no error: the column and value outputs are untouched and the index
  // path is not yet marked.
  if (row_position == JuxLib::kNotFound) return S_OK;
  IndexPathMark mark(read_context);
  HRESULT result = mark.Push(row_position);
  for (std::uint32_t position = 0; position < columns.size(); ++position) {
    ColumnItem* column = columns[position];
    // Null slots are passed over but still count as positions. An empty column name takes the
    // first column that is not null.
    if (column == nullptr || (!column_name.empty() && column->name.View() != column_name)) {
      continue;
    }
    // Skipped when the row's push failed, so a column position never stands on the path without
    // its row. The load below runs even then, and the push failure is what gets returned.
    if (SUCCEEDED(result)) result = mark.Push(position);
    *column_out = column;
    const HRESULT loaded = column->LoadAttributeForObject(read_context, row, out, data, mode);
    return SUCCEEDED(result) ? loaded : result;
  }
  return result;
}

HRESULT ValueListContext::GetValue(ViewProcessContext& read_context, ColumnItem& column,
                                   const ItemLoadChecks& checks, const CJuxValue& row_object,
                                   CJuxValue* out, CJuxValue* value_out) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextGetValue>();
  if (timed.Wanted()) timed.BeginObjects({CJuxObject::FromValue(column.object).GetID()});
  // Row object columns answer through out and leave value_out alone; attribute columns do the
  // reverse.
  if (ShowsRowObject(column)) {
    // Only these columns need the row as an object; the others load from the value.
    *out = RowObjectCell(column, CJuxObject::FromValue(row_object), read_context.transaction,
                         item != nullptr && item->property18);
    return S_OK;
  }
  CJuxValue loaded;
  const HRESULT hr =
      column.LoadAttributeForObject(read_context, row_object, &loaded, CJuxValue(), 0, checks);
  if (FAILED(hr)) return hr;
  // An empty loaded value leaves value_out as the caller set it, still with S_OK.
  if (JuxLib::HasValue(loaded) && value_out != nullptr) *value_out = std::move(loaded);
  return S_OK;
}

HRESULT ValueListContext::GetValuesForAggregationIfFiltered(CJuxValueArray& values) const {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextGetValuesForAggregationIfFiltered>();
  timed.Begin();
  // A filter that passes at least as many rows as there are values removes nothing, so the values
  // stay as they are.
  if (!JuxLib::HasValue(filtered_rows) || !JuxLib::HasValue(values) ||
      filtered_count >= values.GetCount()) {
    return S_OK;
  }
  CJuxValueArray narrowed;
  for (const CJuxValue* index = CJuxValueArray::GetData(filtered_rows);
       index != JuxLib::ValueArrayEnd(filtered_rows); ++index) {
    // The indexes refer to the unfiltered values, so the result is built apart and assigned at the
    // end. Indexes {2, 0} over {1, 5, 9} give {9, 1}; a failed append leaves the caller's values
    // unchanged.
    const HRESULT hr = narrowed.Append(values[static_cast<std::uint32_t>(index->ToInteger())]);
    if (FAILED(hr)) return hr;
  }
  values = narrowed;
  return S_OK;
}

HRESULT ValueListContext::CallLineGetDisplayAction(ViewProcessContext& read_context,
                                                   const CJuxValue& value,
                                                   const CJuxObject& list_attribute,
                                                   const CJuxObject& column_attribute,
                                                   CJuxValue* out) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextCallLineGetDisplayAction>();
  if (timed.Wanted()) timed.BeginObjects({list_attribute.GetID(), column_attribute.GetID()});
  // An error value or a column attribute of another class gets no custom display, and the caller
  // keeps what it had in out.
  if (FAILED(value.GetResult()) ||
      !column_attribute.HasClass(*JuxRef_LineDisplayAttribute()).ToBoolean()) {
    return S_OK;
  }
  const CJuxObject method = CJuxObject::FromValue(
      list_attribute.GetAttributeValue(read_context.transaction, *JuxRef_linedisplaymethod(), 0));
  if (!JuxLib::HasValue(method)) return S_OK;
  CJuxValue column = CJuxValueArray::FromObject(column_attribute);
  CJuxValue shown;
  CJuxValue line = CJuxValueArray::FromValues(&value, 1);
  CJuxValue* arguments[] = {&column, &shown, &line};
  // Bit 1 marks the second argument, shown, as the one the method writes; the column before it and
  // the line after it are inputs.
  constexpr std::uint32_t kShownOut = 0x2;
  const HRESULT hr = CJuxObject::FromValue(read_context.object)
                         .CallActionEx(read_context.transaction, method, 3, kShownOut, arguments);
  // The result is copied to out after this test, so a failing method does not disturb the caller's
  // value.
  if (FAILED(hr)) return hr;
  *out = shown;
  return S_OK;
}
