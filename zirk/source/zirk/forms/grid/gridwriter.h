// The grid writer of a form part: the grid its items are laid out in (none
// for a part written without one) and the items it announces afterwards as
// named cells, each with its control id.
//
//   GridWriter cells;                       // or with cells.grid set
//   cells.WriteGridItem(context, writer, item, write);   // per item
//   cells.WriteNamedCells(context, writer);
#pragma once

#include "com/hresult.h"
#include "forms/grid/gridlayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Item;
struct IFlatViewWriter;
struct ViewProcessContext;

struct GridWriter {
  // How the form writers write one item.
  struct ItemWrite {
    // Names the item in the grid's error.
    const char* name = "";
    std::int32_t mode = 0;
    // The item's control with its template branches, into its grid cell.
    GridLayout::ControlWrite write_control;
    // A shown, writable item without a grid, in the container's plain scope.
    std::function<HRESULT()> write_plain;
    // The item's flags keep it out of the named cells.
    bool unnamed = false;
  };

  // Writes `item` into its grid cell, or without a grid through
  // `write_plain` when it is shown and writable; then notes it, under the
  // context's index path as its id, for the named cells. The first failure
  // (nothing noted then). (forms/grid/gridwriter.cpp)
  [[nodiscard]] HRESULT WriteGridItem(const ViewProcessContext& context, IFlatViewWriter& writer,
                                      const Item& item, const ItemWrite& write);
  // Announces each noted item with its control id, prefixed by the scope's
  // "sys_ctrlidpfx", and whether it has branches to offer (never for a
  // prefixed answer or a page part written for one). Stops at the first
  // writer failure. (forms/grid/gridwriter.cpp)
  [[nodiscard]] HRESULT WriteNamedCells(const ViewProcessContext& context,
                                        IFlatViewWriter& writer) const;

  std::unique_ptr<GridLayout> grid;
  std::vector<const Item*> named_items;
  std::vector<std::string> named_ids;
};
