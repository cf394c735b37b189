// A run of byte marks allocated on first use.
#pragma once

#include <cstdint>
#include <memory>

struct MarkArray {
  // Allocates `length` zero bytes when there is no buffer; an existing
  // buffer stays. (viewtree/markarray.cpp)
  void Ensure();

  std::uint32_t length = 0;
  std::unique_ptr<std::uint8_t[]> marks;
};
