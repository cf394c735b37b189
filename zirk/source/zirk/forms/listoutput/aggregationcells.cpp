// The aggregation lines of a list: a cell per column that aggregates, below
// the rows or, with write mode 2, alone.
#include "forms/listoutput/listoutput.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/tree/columnitem.h"

#include <algorithm>
#include <vector>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Builds the aggregation lines of a prepared list and, at the end, picks what a request writes.
// Values flow from a column's direct values, or its cell values in their place, into per-column
// copies, and these feed one line per aggregation definition. The copies have to be filled before
// the lines read them, which is the order WriteListAggregations keeps. A running result stops the
// later steps at the first failure.
CJuxValue DirectValue(const ValueListContext& list, std::uint32_t column, std::uint32_t row) {
  if (column >= list.direct_values.size()) return CJuxValue();
  // The list preparation keeps no direct values yet: the cell's value is the
  // one behind it.
  if (row < list.direct_values[column].GetCount()) return list.direct_values[column][row];
  if (row < list.column_values[column].GetCount()) return list.column_values[column][row];
  return CJuxValue();
}

void CopyDirectValues(ValueListContext& list, const ListOutput& output) {
  // Columns past kMaxColumns are left out, so the loop never indexes the copies beyond that limit.
  const std::uint32_t columns = std::min<std::uint32_t>(
      static_cast<std::uint32_t>(output.columns.size()), ValueListContext::kMaxColumns);
  for (std::uint32_t c = 0; c < columns; ++c) {
    CJuxValueArray copies;
    for (std::uint32_t position = 0; position < list.row_count; ++position) {
      // Appending by position puts the copies in display order: when SourceRow gives 5 for
      // position 0, entry 0 holds the value of source row 5. Readers of the copies must not map
      // the index through the row order again.
      DropResult("direct values: copy",
                 copies.Append(DirectValue(list, c, SourceRow(list, position))));
    }
    list.direct_value_copies[c] = std::move(copies);
  }
}

HRESULT WriteAggregationLines(ValueListContext& list, const ListOutput& output,
                              ViewProcessContext& context,
                              const ValueListContext::PerColumn<CJuxValueArray>& values) {
  // The line reads the values by the columns' positions among the list's
  // columns, which are those of the output.
  std::vector<CJuxValueArray> by_position;
  for (std::size_t c = 0; c < list.columns.size() && c < values.size(); ++c) {
    by_position.push_back(values[c]);
  }
  std::vector<const AggregationDefinition*> written;
  HRESULT hr = S_OK;
  for (const ListColumnOutput& column : output.columns) {
    if (FAILED(hr)) break;
    const AggregationDefinition* definition = column.aggregation;
    // Definitions are told apart by address, not content. With three columns naming A, B and A,
    // the first pass writes A with cells for columns one and three, the second writes B, and the
    // third is skipped.
    if (definition == nullptr || column.item == nullptr ||
        std::find(written.begin(), written.end(), definition) != written.end()) {
      continue;
    }
    written.push_back(definition);
    // The columns are rebuilt on a copy, since several columns can point to the same definition
    // and it must stay unchanged.
    AggregationDefinition line = *definition;
    line.columns.clear();
    for (const ListColumnOutput& cell : output.columns) {
      if (cell.aggregation == definition && cell.item != nullptr) {
        line.columns.push_back(cell.item->name);
      }
    }
    hr = list.WriteAggregationLine(line, context, by_position);
  }
  return hr;
}

HRESULT WriteListAggregations(ValueListContext& list, ListOutput& output,
                              ViewProcessContext& context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextWriteAggregations>();
  if (timed.Wanted() && list.item != nullptr) {
    timed.BeginObjects({static_cast<std::int64_t>(list.item->definition.GetID())});
  }
  if (!list.writer) return E_POINTER;
  if (list.row_count == 0 || !output.display_kind.IsEmpty()) return S_OK;
  CopyDirectValues(list, output);
  HRESULT hr = list.writer->BeginListBody();
  if (SUCCEEDED(hr)) hr = WriteAggregationLines(list, output, context, list.direct_value_copies);
  if (SUCCEEDED(hr)) hr = list.writer->EndListBody();
  DropResult("the aggregation line", hr);
  return S_OK;
}

HRESULT WriteListByWriteMode(ValueListContext& list, ListOutput& output,
                             ViewProcessContext& context, std::int32_t write_mode) {
  if (write_mode == 1) {
    // A named local keeps the flag set until WriteListRows has returned; a temporary would restore
    // the enclosing list's byte before any row is written.
    const EditableListFlag editable_list(context, output.editable);
    return WriteListRows(list, output, context, true);
  }
  // A grouped list asked for mode 2 falls through and is written whole.
  if (write_mode == 2 && list.group_count == 0) {
    return WriteListAggregations(list, output, context);
  }
  return WriteList(list, output, context);
}
