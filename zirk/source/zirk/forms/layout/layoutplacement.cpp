#include "forms/layout/layoutplacement.h"

#include "forms/cells/layoutoptions.h"
#include "forms/layout/cellreader.h"
#include "forms/layout/layoutnodes.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <vector>

namespace {

using WytOssXml::CXmlNode;
using Half = PlacedCell::Half;

struct DeferredHalf {
  CXmlNode element;
  std::uint32_t column = 0;
  std::uint32_t row = 0;
};

// The label spans at least one row and, unless set, the cell's columns.
void SpanLabel(ItemSetup& setup) {
  if (setup.label_row_span == 0) setup.label_row_span = 1;
  if (setup.label_col_span == 0) setup.label_col_span = setup.col_span;
}

// The cell's rows beside its label, without the label.
void MakeFieldHalf(PlacedCell& placed) {
  FormCell& cell = placed.cell;
  ItemSetup& setup = cell.setup;
  placed.half = Half::kField;
  cell.label_top = cell.label_bottom = false;
  setup.label_style.visible = false;
  SpanLabel(setup);
  if (setup.row_span > setup.label_row_span) {
    setup.row_span -= setup.label_row_span;
    return;
  }
  if (setup.row_span != 0) {
    DropResult("reporting a label taller than its cell",
               ReportEngineError(WytGuiBase::AnsiStr(fmt::format(
                   "Invalid value for rowspan: {}", GetXmlAttribute(cell.element, "rowspan")))));
  }
  setup.row_span = 1;
}

// The label alone, above its field: the label's rows when the layout gave
// both spans, else one.
void MakeTopLabelHalf(PlacedCell& placed) {
  ItemSetup& setup = placed.cell.setup;
  const bool both_spans = setup.label_row_span != 0 && setup.row_span != 0;
  placed.half = Half::kLabel;
  setup.row_span = both_spans ? setup.label_row_span : 1;
  setup.label_position = ItemSetup::kLabelOnly;
  SpanLabel(setup);
}

// The label alone, below its field.
void MakeBottomLabelHalf(PlacedCell& placed) {
  ItemSetup& setup = placed.cell.setup;
  placed.half = Half::kLabel;
  setup.label_position = ItemSetup::kLabelOnly;
  SpanLabel(setup);
  setup.row_span = setup.row_span == 0 ? 1 : setup.label_row_span;
}

class LayoutWalk {
 public:
  LayoutWalk(ViewSetup& view, const std::function<HRESULT(PlacedCell&)>& place)
      : view_(view), place_(place) {}

  HRESULT Run(const CXmlNode& layout, bool floating, LayoutPlacement& placement) {
    std::uint32_t row_number = 0;
    for (CXmlNode row = FirstElement(layout, "row"); !row.IsNull();
         row = NextElement(row, "row"), ++row_number) {
      row_ = row_number;
      index_in_row_ = 0;
      if (const HRESULT hr = WalkRow(row, floating, placement); FAILED(hr)) return hr;
    }
    return PlaceRemaining();
  }

 private:
  HRESULT WalkRow(const CXmlNode& row, bool floating, LayoutPlacement& placement) {
    std::uint32_t column = 0;
    for (CXmlNode child = row.GetFirstChild(); !child.IsNull(); child = child.GetNextSibling()) {
      HRESULT hr = floating ? S_OK : PlaceDeferred(column, false);
      if (SUCCEEDED(hr) && IsElementNamed(child, "cell")) {
        hr = floating ? PlaceWhole(child, 0) : PlaceInRow(child, column, placement);
      }
      if (FAILED(hr)) return hr;
    }
    return floating ? S_OK : PlaceDeferred(column, true);
  }

  HRESULT PlaceWhole(const CXmlNode& element, std::uint32_t column) {
    PlacedCell cell = Read(element, column);
    return place_(cell);
  }

  // A cell of a grid: split when its label stands on top or below, the
  // other half deferred to the row it starts in.
  HRESULT PlaceInRow(const CXmlNode& element, std::uint32_t& column, LayoutPlacement& placement) {
    PlacedCell placed = Read(element, column);
    const ItemSetup& setup = placed.cell.setup;
    const std::uint32_t next = column + std::max<std::uint32_t>(setup.col_span, 1);
    placement.column_count = std::max(placement.column_count, next);
    if (placed.cell.label_top) {
      MakeTopLabelHalf(placed);
      fields_.push_back({element, column, row_ + setup.label_row_span});
    } else if (placed.cell.label_bottom) {
      MakeFieldHalf(placed);
      labels_.push_back({element, column, row_ + setup.row_span});
    }
    column = next;
    return place_(placed);
  }

  PlacedCell Read(const CXmlNode& element, std::uint32_t column) {
    PlacedCell placed;
    placed.row = row_;
    placed.column = column;
    FormCell::FromLayoutCell(placed.cell, view_, element, index_in_row_++, CellDepth::kTopLevel);
    return placed;
  }

  // The deferred halves of this row at `column`, or all of them with
  // `flush`: fields first, then labels, each list in order.
  HRESULT PlaceDeferred(std::uint32_t column, bool flush) {
    HRESULT hr = PlaceFrom(fields_, Half::kField, column, flush);
    if (SUCCEEDED(hr)) hr = PlaceFrom(labels_, Half::kLabel, column, flush);
    return hr;
  }

  HRESULT PlaceFrom(std::vector<DeferredHalf>& list, Half half, std::uint32_t column, bool flush) {
    std::vector<std::size_t> placed;
    HRESULT hr = S_OK;
    for (std::size_t i = 0; i < list.size() && SUCCEEDED(hr); ++i) {
      if (list[i].row != row_ || (!flush && list[i].column != column)) continue;
      placed.push_back(i);
      hr = PlaceHalf(list[i], half);
    }
    // Last placed first, so that the earlier positions still hold.
    for (const std::size_t i : std::views::reverse(placed)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return hr;
  }

  // Halves whose row lies beyond the last row, in list order.
  HRESULT PlaceRemaining() {
    for (const Half half : {Half::kField, Half::kLabel}) {
      std::vector<DeferredHalf>& list = half == Half::kField ? fields_ : labels_;
      for (const DeferredHalf& entry : list) {
        if (const HRESULT hr = PlaceHalf(entry, half); FAILED(hr)) return hr;
      }
      list.clear();
    }
    return S_OK;
  }

  HRESULT PlaceHalf(const DeferredHalf& entry, Half half) {
    PlacedCell placed = Read(entry.element, entry.column);
    placed.row = entry.row;
    if (half == Half::kField) {
      MakeFieldHalf(placed);
    } else {
      MakeBottomLabelHalf(placed);
    }
    return place_(placed);
  }

  ViewSetup& view_;
  const std::function<HRESULT(PlacedCell&)>& place_;
  std::uint32_t row_ = 0;
  std::uint32_t index_in_row_ = 0;
  std::vector<DeferredHalf> fields_;  // of cells whose label stands on top
  std::vector<DeferredHalf> labels_;  // of cells whose label stands below
};

}  // namespace

HRESULT PlaceLayoutCells(ViewSetup& view, const CXmlNode& layout,
                         const LayoutPlacementOptions& options,
                         const std::function<HRESULT(PlacedCell&)>& place,
                         LayoutPlacement& placement) {
  bool floating = false;
  DropResult("reading isfloating",
             ParseBoolOption("isfloating", GetXmlAttribute(layout, "isfloating"), floating, false));
  placement.floating = floating || options.floating_page;
  placement.column_count = 0;
  LayoutWalk walk(view, place);
  return walk.Run(layout, placement.floating, placement);
}
