// The two width shares of a layout cell, in percent of its row.
#pragma once

#include <cstdint>

struct WidthShares {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
};

// Scales both shares to `factor` per mille of the row (rounding down), then
// hands the rounding loss out one by one, first share first, so that shares
// that added up to 100 add up to factor / 10. A factor of 0 or of 1000 and
// more leaves them.
void ScaleWidthShares(WidthShares& shares, std::uint32_t factor);
