// SpanCopies: the cells of a nested layout that reach down into later rows,
// and where their copies stand. A list's columns follow the layout's grid,
// so a cell spanning rows leaves a mirror copy at its column in each row it
// covers; the walk of the layout asks for the copies as it reaches them.
//
//   SpanCopies copies;
//   copies.RecordRows(cell_node, column, width, row, rows);
//   while (const SpanCopy* copy = copies.TakeAt(row, column)) ...
#pragma once

#include "wytxml/xmlnode.h"

#include <cstdint>
#include <vector>

struct SpanCopy {
  WytOssXml::CXmlNode node;
  std::uint32_t column = 0;
  std::uint32_t width = 1;
  // The last row the cell covers.
  std::uint32_t last_row = 0;
  // The row whose copy was placed last; a copy is placed once per row.
  std::uint32_t placed_row = 0;
};

class SpanCopies {
 public:
  // Records the cell `node` at `column` of `row`, `width` columns wide and
  // `rows` rows high; a cell of one row leaves no copies.
  void RecordRows(const WytOssXml::CXmlNode& node, std::uint32_t column, std::uint32_t width,
                  std::uint32_t row, std::uint32_t rows);
  // The copy of `row` standing at `column`, marked placed; null when none.
  const SpanCopy* TakeAt(std::uint32_t row, std::uint32_t column);
  // The copy of `row` not yet placed that stands leftmost at or after
  // `column`, marked placed; null when none.
  const SpanCopy* TakeFrom(std::uint32_t row, std::uint32_t column);

 private:
  std::vector<SpanCopy> copies_;
};
