// The colours derived from a theme's base colours: each one tinted
// (lighter) or shaded (darker) by one percentage, or a series of such
// variants from a first to a last percentage.
//
//   ColorSeries series{.first = 20, .last = 80, .count = 8};
//   std::vector<WytGuiBase::Color> colors;
//   HRESULT made = DeriveColors(base, series, colors);
//
// With two base colours this gives both tinted by 20, then both by 40, by 60
// and by 80.
#pragma once

#include "com/hresult.h"
#include "wytgui/color.h"

#include <cstdint>
#include <optional>
#include <vector>

struct ColorSeries {
  // K: a positive percentage tints, a negative one shades; none leaves the
  // colours as they are.
  std::optional<std::int64_t> first;
  // M: with K, the percentage of the series' last step.
  std::optional<std::int64_t> last;
  // N: the colours wanted; below 1, as many as there are base colours.
  std::int64_t count = 0;
};

// The colours `series` makes of `base`, at most N' of them (N, or the number
// C of base colours when N is below 1). A series has S = ceil(N' / C) steps
// from K to M, the percentage of step k being K + floor(k * |M - K| /
// (S - 1)) towards M; it lists every base colour at step 0, then every one
// at step 1, and so on. A percentage beyond 100 either way counts as 100.
// No base colour gives none. E_OUTOFMEMORY when the colours cannot be held
// (`colors` then empty), else S_OK.
[[nodiscard]] HRESULT DeriveColors(const std::vector<WytGuiBase::Color>& base,
                                   const ColorSeries& series,
                                   std::vector<WytGuiBase::Color>& colors);
