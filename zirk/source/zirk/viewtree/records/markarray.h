// One mark byte per place of a fixed number of places, the buffer made on
// first use so that a view that never marks anything allocates nothing.
#pragma once

#include <cstdint>
#include <memory>

struct MarkArray {
  // Makes `length` zero marks when there are none; existing marks stay as
  // they are. False when out of memory. (viewtree/records/markarray.cpp)
  bool Ensure();

  std::uint32_t length = 0;
  // Null until Ensure made them.
  std::unique_ptr<std::uint8_t[]> marks;
};
