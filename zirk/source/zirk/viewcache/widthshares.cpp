#include "viewcache/widthshares.h"

void ScaleWidthShares(WidthShares& shares, std::uint32_t factor) {
  if (factor == 0 || factor >= 1000) return;
  shares.first = factor * shares.first / 1000;
  shares.second = factor * shares.second / 1000;
  std::int64_t remainder = std::int64_t{factor / 10} - shares.first - shares.second;
  while (remainder > 0) {
    ++shares.first;
    if (--remainder > 0) {
      ++shares.second;
      --remainder;
    }
  }
}
