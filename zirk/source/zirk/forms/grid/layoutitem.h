// The entry of the form writers into a container's grid: building the grid
// of a container's items (GridLayout::Build) and writing one item through
// it (WriteLayoutItem), or as a float entry when the container has none;
// and the cells of a grid-mode page and of a search-form grid
// (WriteGridItem).
//
//   GridWriter slot;
//   GridLayout::Build(slot, context, page.items, {.build = true, ...});
//   WriteLayoutItem(slot, context, writer, item, 0, value, load_result, nullptr);
#pragma once

#include "com/hresult.h"
#include "forms/grid/gridwriter.h"
#include "h/juxvalue.h"
#include "viewtree/vc.h"

#include <cstdint>

class Item;
class ItemContainer;
struct QueryTextTerms;
struct ViewProcessContext;

// How GridLayout::Build lays a container out.
struct GridBuild {
  // No grid is built without it.
  bool build = false;
  // The container's layout flag: a cell of it follows its own layout.
  bool layout = false;
  std::uint32_t columns = 0;
};

// Whether an item takes part in a descent: included, readable, not excluded.
bool IsIncludedItem(const Item& item);

// Whether an item is the label half of a field whose label stands above it:
// a cell of its own that shows the label, not the field.
bool IsLabelHalf(const Item& item);

// The grid of `items` into `slot` (nothing when `build` is clear or the slot
// holds one): a row (flag 1) before each included item that does not stay
// in the row (its same-row flag clear, its own new-row flag set, or the
// new-row flag of the last item passed over before it), the item added at
// the running column; then the positions computed. The first failure.
[[nodiscard]] HRESULT BuildGridLayout(GridWriter& slot, const ViewProcessContext& context,
                                      ItemContainer& items, const GridBuild& build);

// The end of the row the slot's grid left open, through `writer`; S_OK
// without a grid or an open row.
[[nodiscard]] HRESULT CloseGridRow(GridWriter& slot, ViewProcessContext& context,
                                   VCFlatViewWriter& writer);

// Writes `item` with `value` into its cell of the slot's grid (passed over,
// its row still opened, when it hides an empty value; a placeholder for an
// item not shown), or without a grid as a float entry of `writer` when it is
// shown. `load_result` is the value's load: a failed load writes the entry
// without a value. `captions` go to the float entry's head (a comparison
// run's labels). Then, unless it is a mirror or a cell of the layout only,
// the item is noted with the context's index path for the named cells.
[[nodiscard]] HRESULT WriteLayoutItem(GridWriter& slot, ViewProcessContext& context,
                                      VCFlatViewWriter& writer, Item& item, std::int32_t level,
                                      const JuxLib::CJuxValue& value, HRESULT load_result,
                                      const JuxLib::CJuxValue* captions);

// Writes `item` into its cell of the slot's grid on a grid-mode page or a
// search-form grid: with `query`, its search field (the condition the
// record files for it, WriteQueryField); otherwise its value for the
// context's object, as WriteLayoutItem would. The item is noted for the
// named cells as there. E_POINTER without a grid; the grid's failure when
// it has no cell left for the item.
[[nodiscard]] HRESULT WriteGridItem(GridWriter& slot, ViewProcessContext& context,
                                    VCFlatViewWriter& writer, Item& item, std::int32_t level,
                                    const QueryTextTerms* query);
