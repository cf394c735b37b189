// Which cells a list's rows load and in what order, planned once for all
// the rows of a PrepareData call (ValueListContext::PlanRowLoads) so that
// a row walks the columns it loads and nothing else.
#pragma once

#include "lists/context/columntextfilter.h"
#include "viewtree/item/itemloadchecks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ColumnItem;

struct PlannedCell {
  // The column's position and its item (not owned).
  std::uint32_t column = 0;
  ColumnItem* item = nullptr;
  // What the column's load asks of its item alone.
  ItemLoadChecks checks;
  // Loaded with every row (it sorts or filters, keeps a direct value, is
  // the first, or the list is printed); else only for the shown rows.
  bool early = false;
  // The column's text filter, when the list filters it by text.
  std::optional<ColumnTextFilter> filter;
};

struct RowLoadPlan {
  // Every column, those with a text filter first.
  std::vector<PlannedCell> cells;
  // The cells of the first pass (the early ones) and of the second, in the
  // same order.
  std::array<std::vector<PlannedCell>, 2> passes;
};
