#include "resources/themes/colorseries.h"

#include <algorithm>
#include <new>
#include <stdexcept>

using WytGuiBase::Color;

namespace {

// floor(a * b / c) for a <= c, without a product that could overflow: the
// quotient of b by c counts whole, its remainder is multiplied bit by bit
// with the running quotient and remainder of the product kept apart.
std::uint64_t ScaleDown(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  const std::uint64_t whole = b / c;
  const std::uint64_t rest = b % c;
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;  // always below c
  for (int bit = 63; bit >= 0; --bit) {
    quotient *= 2;
    if (remainder >= c - remainder) {
      remainder -= c - remainder;
      quotient += 1;
    } else {
      remainder *= 2;
    }
    if (((a >> bit) & 1U) != 0) {
      if (remainder >= c - rest) {
        remainder -= c - rest;
        quotient += 1;
      } else {
        remainder += rest;
      }
    }
  }
  return a * whole + quotient;
}

Color Adjusted(Color color, std::int64_t percent) {
  if (percent < 0) color.Shade(percent < -100 ? 100 : static_cast<int>(-percent));
  if (percent > 0) color.Tint(percent > 100 ? 100 : static_cast<int>(percent));
  return color;
}

// The percentage of step `step` of `steps` from `first` to `last`; the
// result lies between the two, so the wrapping sums below are exact.
std::int64_t StepPercent(std::int64_t first, std::int64_t last, std::uint64_t step,
                         std::uint64_t steps) {
  if (steps == 1) return first;
  const auto from = static_cast<std::uint64_t>(first);
  const auto to = static_cast<std::uint64_t>(last);
  const std::uint64_t distance = last < first ? from - to : to - from;
  const std::uint64_t offset = ScaleDown(step, distance, steps - 1);
  return static_cast<std::int64_t>(last < first ? from - offset : from + offset);
}

void AppendSeries(const std::vector<Color>& base, std::int64_t first, std::int64_t last,
                  std::uint64_t wanted, std::vector<Color>& colors) {
  const std::uint64_t count = base.size();
  const std::uint64_t steps = wanted / count + (wanted % count != 0 ? 1 : 0);
  for (std::uint64_t step = 0; step < steps; ++step) {
    const std::int64_t percent = StepPercent(first, last, step, steps);
    for (const Color& color : base) {
      if (colors.size() == wanted) return;
      colors.push_back(Adjusted(color, percent));
    }
  }
}

}  // namespace

HRESULT DeriveColors(const std::vector<Color>& base, const ColorSeries& series,
                     std::vector<Color>& colors) {
  colors.clear();
  if (base.empty()) return S_OK;
  const std::uint64_t wanted =
      series.count >= 1 ? static_cast<std::uint64_t>(series.count) : base.size();
  const bool is_series = series.first && series.last;
  try {
    colors.reserve(is_series ? wanted : std::min<std::uint64_t>(wanted, base.size()));
    if (is_series) {
      AppendSeries(base, *series.first, *series.last, wanted, colors);
      return S_OK;
    }
    for (const Color& color : base) {
      if (colors.size() == wanted) break;
      colors.push_back(series.first ? Adjusted(color, *series.first) : color);
    }
  } catch (const std::bad_alloc&) {
    colors = {};
    return E_OUTOFMEMORY;
  } catch (const std::length_error&) {
    colors = {};
    return E_OUTOFMEMORY;
  }
  return S_OK;
}
