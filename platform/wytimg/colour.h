// Colours of the drawing language.
#pragma once

#include <optional>
#include <string_view>

namespace WytOssImg {

// An sRGB colour with channels in [0, 1]; alpha 0 paints nothing.
struct Colour {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  bool IsVisible() const { return alpha > 0; }
};

// Reads a colour: a CSS colour name in lowercase, "none", "#rgb" or "#rrggbb".
std::optional<Colour> ParseColour(std::string_view text);

}  // namespace WytOssImg
