// The position of the reading of a posted view in the rows posted for a
// list: how many there are and how many were read.
#pragma once

#include <cstdint>

struct PostedRowCursor {
  std::uint32_t position = 0;
  std::uint32_t count = 0;

  bool Exhausted() const { return position >= count; }
};
