// A three-byte RGB colour read from CSS-style text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

class Color {
 public:
  // No colour.
  Color() = default;
  Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : rgb_{red, green, blue}, valid_(true) {}
  // "#rrggbb", "#rgb" or "rgb(r, g, b)" (0..255 each), blanks around allowed;
  // any other text gives no colour.
  explicit Color(std::string_view text);

  bool IsValid() const { return valid_; }
  std::uint8_t GetRed() const { return rgb_[0]; }
  std::uint8_t GetGreen() const { return rgb_[1]; }
  std::uint8_t GetBlue() const { return rgb_[2]; }

  // Moves the colour towards black (Shade) or white (Tint) by `percent`
  // (clamped to 0..100) of the way.
  void Shade(int percent);
  void Tint(int percent);

  // "#rrggbb" in lower case; the empty text for no colour.
  std::string GetCSSString() const;

 private:
  std::array<std::uint8_t, 3> rgb_{};
  bool valid_ = false;
};

}  // namespace WytGuiBase
