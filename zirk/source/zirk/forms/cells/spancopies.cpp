/*
 * Keeps a record of each cell that covers more than one row and hands it out as a copy at most
 * once for each later row, either by exact column or as the leftmost one left.
 */
#include "forms/cells/spancopies.h"

namespace {

// A cell three rows high placed in row 2 has placed_row 2 and last_row 4, so it is pending in rows
// 3 and 4 but not in its own.
bool Pending(const SpanCopy& copy, std::uint32_t row) {
  return copy.placed_row < row && row <= copy.last_row;
}

}  // namespace

void SpanCopies::RecordRows(const WytOssXml::CXmlNode& node, std::uint32_t column,
                            std::uint32_t width, std::uint32_t row, std::uint32_t rows) {
  if (rows <= 1) return;
  copies_.push_back({.node = node,
                     .column = column,
                     .width = width,
                     .last_row = row + rows - 1,
                     .placed_row = row});
}

const SpanCopy* SpanCopies::TakeAt(std::uint32_t row, std::uint32_t column) {
  for (SpanCopy& copy : copies_) {
    if (copy.column != column || !Pending(copy, row)) continue;
    copy.placed_row = row;
    // The pointer leads into copies_, so it must not be used after a further RecordRows, which may
    // move the elements.
    return &copy;
  }
  return nullptr;
}

const SpanCopy* SpanCopies::TakeFrom(std::uint32_t row, std::uint32_t column) {
  SpanCopy* next = nullptr;
  for (SpanCopy& copy : copies_) {
    if (copy.column < column || !Pending(copy, row)) continue;
    if (next == nullptr || copy.column < next->column) next = &copy;
  }
  if (next != nullptr) next->placed_row = row;
  return next;
}
