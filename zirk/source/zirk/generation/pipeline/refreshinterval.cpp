#include "generation/pipeline/refreshinterval.h"

#include <cmath>
#include <limits>

std::int32_t RefreshIntervalMilliseconds(double minutes) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double milliseconds = std::trunc(minutes * 60000.0);
  if (std::isnan(milliseconds)) return 0;
  if (milliseconds >= static_cast<double>(Limits::max())) return Limits::max();
  if (milliseconds <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<std::int32_t>(milliseconds);
}
