// The placement of a page layout's cells: rows walked in order, a cell whose
// label stands on top or below split into its label and its field half, the
// later half deferred to the row it starts in and placed there when the
// walk reaches its column, or at the end of that row; the page builder gets
// each cell, whole or half, in placement order.
//
// Deferred halves are never lost: both lists are flushed at the end of
// every row, and halves whose row lies beyond the last row are placed after
// it. A label spanning as many rows as its cell's "rowspan" or more leaves
// the field a row span of 1, reported as "Invalid value for rowspan:
// <text>"; a cell without "rowspan" gives its field half one row.
//
//   PlaceLayoutCells(view, layout, {.floating_page = kind4},
//                    [&](PlacedCell& cell) { return BuildItem(cell); });
#pragma once

#include "com/hresult.h"
#include "forms/cells/formcell.h"
#include "viewtree/viewsetup.h"
#include "wytxml/xmlnode.h"

#include <cstdint>
#include <functional>

// A cell, whole or one of its halves, where the walk places it.
struct PlacedCell {
  // A cell whose label stands with its field, the label alone, the field alone.
  enum class Half : std::uint8_t { kWhole, kLabel, kField };

  FormCell cell;
  Half half = Half::kWhole;
  std::uint32_t row = 0;
  std::uint32_t column = 0;
};

struct LayoutPlacementOptions {
  // A page of a floating kind: nothing is split or deferred.
  bool floating_page = false;
};

struct LayoutPlacement {
  // The layout's "isfloating" is "true" in any case, or the page floats.
  bool floating = false;
  // The columns the rows reach; 0 for a floating layout.
  std::uint32_t column_count = 0;
};

// Hands each cell of `layout` to `place` in placement order; the first
// failure of `place` ends the walk and is returned. Reading errors of a cell
// are reported by the reader and the cell is placed as far as it was read.
[[nodiscard]] HRESULT PlaceLayoutCells(ViewSetup& view, const WytOssXml::CXmlNode& layout,
                                       const LayoutPlacementOptions& options,
                                       const std::function<HRESULT(PlacedCell&)>& place,
                                       LayoutPlacement& placement);
