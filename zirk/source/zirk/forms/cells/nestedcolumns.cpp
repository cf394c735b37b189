/*
 * Lays out the rows and cells of a nested layout as columns of a list item, walking the same
 * layout up to twice. The measuring walk reads the spans and leaves the widest row's width in
 * nested_column_count; the building walk repeats the same steps and also appends the column items.
 * In both, a cursor moves along the row while cells spanning several rows are remembered and
 * placed again in the rows below. Building needs a view and a list of aggregates; otherwise the
 * width is the only result.
 */
#include "forms/cells/nestedcolumns.h"

#include "forms/cells/layoutoptions.h"
#include "forms/cells/spancopies.h"
#include "forms/columntree.h"
#include "forms/layout/celltreenode.h"
#include "forms/layout/layoutnodes.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "viewtree/tree/columnitem.h"

#include <algorithm>

namespace {

using JuxLib::CJuxValue;
using WytOssXml::CXmlNode;

// A column item's value kind.
constexpr std::int64_t kColumnValueKind = 1;

enum class WalkMode : bool { kMeasure, kBuild };

struct Spans {
  std::uint32_t columns = 1;
  std::uint32_t rows = 1;
};

// A span of 0 counts as 1.
HRESULT ReadSpans(const CXmlNode& node, Spans& spans) {
  if (const HRESULT hr =
          ParseUIntOption("colspan", GetXmlAttribute(node, "colspan"), spans.columns, 1);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr =
          ParseUIntOption("rowspan", GetXmlAttribute(node, "rowspan"), spans.rows, 1);
      FAILED(hr)) {
    return hr;
  }
  // A width of 0 would leave the cursor where it is, and the next cell would land on the same
  // column.
  spans.columns = std::max<std::uint32_t>(spans.columns, 1);
  spans.rows = std::max<std::uint32_t>(spans.rows, 1);
  return S_OK;
}

// The list shows rows of aggregates, whose fields the nested cells name.
bool ListsAggregates(const Item& list) {
  return JuxLib::HasValue(list.attribute) &&
         list.attribute.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
}

// A cell naming an attribute the user may not see gives no column.
bool PassesCellCheck(const FormCell& cell, const FormReader& reader) {
  return !JuxLib::HasValue(cell.attribute) ||
         JuxTools::IsVisibleAttribute(reader.transaction, cell.attribute);
}

HRESULT AppendColumnDefinition(const FormCell& cell, FormReader& reader, Item& list) {
  JuxLib::CJuxAggregate node;
  if (const HRESULT hr = CreateCellTreeNodeAggregate(reader.transaction, cell.setup, node);
      FAILED(hr)) {
    return hr;
  }
  return AppendTreeNode(list, node, false);
}

// One column item of `list` for `cell`, unless the cell names an attribute
// that is not shown; for an object-list form a cell's own attribute (not a
// mirror copy's) also becomes a column of the first column tree. S_OK for a
// refused cell; E_OUTOFMEMORY, or the set-up's result.
HRESULT SetupColumnFromCell(const FormCell& cell, FormReader& reader, Item& list,
                            const CJuxValue& shown) {
  if (!PassesCellCheck(cell, reader)) return S_OK;
  ColumnItem* child = AppendColumnItem(list, kDetailColumnMode);
  if (child == nullptr) return E_OUTOFMEMORY;
  // Set before SetupFromCell, which changes the kind to 3 for a static cell; set afterwards, it
  // would overwrite that.
  child->value_kind = kColumnValueKind;
  const bool has_attribute = JuxLib::HasValue(cell.attribute);
  if (const HRESULT hr =
          child->SetupFromCell(cell, reader, shown, JuxLib::CJuxValueArray(),
                               {.cell_flag = has_attribute, .rules = true, .search_column = false});
      FAILED(hr)) {
    return hr;
  }
  // child->mirror has its value only after SetupFromCell, which derives it from the cell's copy
  // flags, so this test cannot move up.
  if (!list.object_list_form || child->mirror || !has_attribute) return S_OK;
  return AppendColumnDefinition(cell, reader, list);
}

// One object serves one walk: copies_ is filled row by row and not reset by Walk, so each pass
// starts with a new object. column_ is the next free column of the current row.
class NestedWalk {
 public:
  NestedWalk(Item& list, FormReader& reader, const CJuxValue& shown, WalkMode mode)
      : list_(list), reader_(reader), shown_(shown), mode_(mode) {}

  HRESULT Walk(const CXmlNode& layout) {
    list_.nested_column_count = 0;
    std::uint32_t row = 0;
    for (CXmlNode node = FirstElement(layout, "row"); !node.IsNull();
         node = NextElement(node, "row"), ++row) {
      if (const HRESULT hr = WalkRow(node, row); FAILED(hr)) return hr;
    }
    return S_OK;
  }

 private:
  // Fills a row from left to right, with copies from rows above going before the cell that would
  // otherwise take their column. Say row 0 has A with rowspan 2 and B with colspan 2: A takes
  // column 0, B columns 1 and 2. In row 1 the copy of A takes column 0 first, so that row's first
  // cell starts at column 1.
  HRESULT WalkRow(const CXmlNode& row_node, std::uint32_t row) {
    column_ = 0;
    std::uint32_t placed = 0;
    for (CXmlNode node = FirstElement(row_node, "cell"); !node.IsNull();
         node = NextElement(node, "cell"), ++placed) {
      while (const SpanCopy* copy = copies_.TakeAt(row, column_)) {
        if (const HRESULT hr = PlaceRowCopy(*copy); FAILED(hr)) return hr;
        ++placed;
      }
      if (const HRESULT hr = PlaceCell(node, row); FAILED(hr)) return hr;
    }
    // Copies to the right of the last cell have no cell to trigger them, so they are placed here;
    // a row may consist of such copies alone.
    while (const SpanCopy* copy = copies_.TakeFrom(row, column_)) {
      if (const HRESULT hr = PlaceRowCopy(*copy); FAILED(hr)) return hr;
      ++placed;
    }
    return placed == 0 ? AppendEmptyColumn() : S_OK;
  }

  HRESULT PlaceCell(const CXmlNode& node, std::uint32_t row) {
    Spans spans;
    if (const HRESULT hr = ReadSpans(node, spans); FAILED(hr)) return hr;
    Occupy(column_, spans.columns);
    copies_.RecordRows(node, column_, spans.columns, row, spans.rows);
    column_ += spans.columns;
    // Measuring stops only after the row copies are recorded and the cursor has moved, since the
    // width of later rows depends on both.
    if (mode_ == WalkMode::kMeasure) return S_OK;
    FormCell cell;
    // The cursor has already passed the cell, so its width is subtracted to get the starting
    // column: a cell of width 2 that moved it from 1 to 3 starts at 1.
    FormCell::FromLayoutCell(cell, *reader_.view, node, column_ - spans.columns,
                             CellDepth::kNested);
    if (const HRESULT hr = SetupColumnFromCell(cell, reader_, list_, shown_); FAILED(hr)) return hr;
    // One item is set up per spanned column, the first as the cell itself and the rest as copies.
    // With colspan 3 the loop runs for i = 1 and 2, making three set-ups in all.
    cell.BeginColumnCopy();
    for (std::uint32_t i = 1; i < spans.columns; ++i) {
      if (const HRESULT hr = SetupColumnFromCell(cell, reader_, list_, shown_); FAILED(hr)) {
        return hr;
      }
    }
    return S_OK;
  }

  HRESULT PlaceRowCopy(const SpanCopy& copy) {
    Occupy(copy.column, copy.width);
    // The cursor jumps to the copy's right edge instead of growing by its width, because a copy
    // from TakeFrom may lie beyond a gap: column 4 with width 2 gives 6, even from 3.
    column_ = copy.column + copy.width;
    if (mode_ == WalkMode::kMeasure) return S_OK;
    FormCell cell;
    FormCell::FromLayoutCell(cell, *reader_.view, copy.node, copy.column, CellDepth::kNested);
    cell.BeginRowCopy();
    for (std::uint32_t i = 0; i < copy.width; ++i) {
      if (const HRESULT hr = SetupColumnFromCell(cell, reader_, list_, shown_); FAILED(hr)) {
        return hr;
      }
    }
    return S_OK;
  }

  // A layout-only column keeps the row's place among the list's columns.
  HRESULT AppendEmptyColumn() {
    // An empty row does not call Occupy, so a layout of empty rows measures 0 columns although
    // building appends one item for each.
    if (mode_ == WalkMode::kMeasure) return S_OK;
    ColumnItem* child = AppendColumnItem(list_, kDetailColumnMode);
    if (child == nullptr) return E_OUTOFMEMORY;
    child->value_kind = kColumnValueKind;
    child->layout_cell = {true, true};
    return S_OK;
  }

  void Occupy(std::uint32_t column, std::uint32_t width) {
    list_.nested_column_count = std::max(list_.nested_column_count, column + width);
  }

  Item& list_;
  FormReader& reader_;
  const CJuxValue& shown_;
  WalkMode mode_;
  SpanCopies copies_;
  std::uint32_t column_ = 0;
};

}  // namespace

HRESULT AddNestedLayoutColumns(Item& list, const CXmlNode& layout, FormReader& reader,
                               const CJuxValue& shown) {
  // Every span is read before an item is made, so bad input builds nothing.
  if (const HRESULT hr = NestedWalk(list, reader, shown, WalkMode::kMeasure).Walk(layout);
      FAILED(hr)) {
    return hr;
  }
  // This check also guards the building walk, which dereferences reader.view without testing it.
  if (reader.view == nullptr || !ListsAggregates(list)) return S_OK;
  return NestedWalk(list, reader, shown, WalkMode::kBuild).Walk(layout);
}
