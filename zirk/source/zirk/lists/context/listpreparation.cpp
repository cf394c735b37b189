// The preparation steps of a list in their least forms: the display view as
// set, every row as given on one page.
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Stores `value` as element `row` of `cells`, which grows to hold it.
HRESULT SetCell(CJuxValueArray& cells, std::uint32_t row, const CJuxValue& value) {
  if (cells.GetCount() <= row) {
    if (const HRESULT grown = cells.SetSize(row + 1); FAILED(grown)) return grown;
  }
  if (const HRESULT deleted = cells.Delete(row); FAILED(deleted)) return deleted;
  return cells.Insert(row, value);
}

}  // namespace

HRESULT ValueListContext::PrepareData(ViewProcessContext& view_context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareData>();
  timed.Begin();
  row_count = objects.GetCount();
  display_rows.Clear();
  HRESULT result = S_OK;
  for (std::uint32_t row = 0; row < row_count && SUCCEEDED(result); ++row) {
    result = display_rows.Append(JuxLib::CJuxInteger::FromInt64(row));
    bool hidden = false;
    // A cell that cannot be loaded holds its error; the rows go on.
    if (SUCCEEDED(result)) {
      DropResult("loading a row's cells",
                 LoadRowValues(view_context, hidden, row, false, false, false));
    }
  }
  return result;
}

HRESULT ValueListContext::PrepareCard(ViewProcessContext&, std::uint32_t) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareCard>();
  timed.Begin();
  return S_OK;
}

HRESULT ValueListContext::LoadRowValues(ViewProcessContext& view_context, bool& hidden,
                                        std::uint32_t row, bool, bool, bool) {
  hidden = false;
  if (row >= objects.GetCount()) return E_INVALIDARG;
  HRESULT result = S_OK;
  for (std::uint32_t c = 0; c < column_count; ++c) {
    if (columns[c] == nullptr) continue;
    CJuxValue cell;
    result = GetValue(view_context, *columns[c], objects[row], &cell, &cell);
    if (const HRESULT stored = SetCell(column_values[c], row, cell); FAILED(stored)) return stored;
  }
  return result;
}

HRESULT ValueListContext::GetPageWindow(std::uint32_t& first, std::uint32_t& last, bool*) const {
  first = 0;
  last = row_count == 0 ? 0 : row_count - 1;
  return S_OK;
}
