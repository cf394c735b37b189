// The page's automatic refresh: the view's interval in minutes as the
// milliseconds the page control counts.
#pragma once

#include <cstdint>

// `minutes` times 60000, truncated toward zero and held to the 32-bit
// range; NaN gives 0.
std::int32_t RefreshIntervalMilliseconds(double minutes);
