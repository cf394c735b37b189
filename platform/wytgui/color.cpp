/*
 * Turns CSS-style text into three colour bytes and back. The constructor trims the text, picks the
 * hex or the rgb() reader by its prefix, and stores the result only if all three channels were
 * read. The readers pass failure up as an empty optional, so a bad channel leaves the colour black
 * and invalid. Shade and Tint work on the bytes in integer arithmetic and leave validity alone.
 */
#include "wytgui/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace WytGuiBase {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Takes one or two digits, so the value fits a byte. Reading must end exactly at `end`, which
// rejects "g0" and "0g". A single digit times 17 repeats it: 0xa * 17 = 170 = 0xaa.
std::optional<std::uint8_t> ReadHexChannel(std::string_view digits) {
  unsigned value = 0;
  const char* end = digits.data() + digits.size();
  auto [next, error] = std::from_chars(digits.data(), end, value, 16);
  if (error != std::errc{} || next != end) return std::nullopt;
  // "#rgb" doubles each digit: "a" stands for "aa".
  return static_cast<std::uint8_t>(digits.size() == 1 ? value * 17 : value);
}

// Blanks around the number are allowed. A minus sign fails because from_chars accepts none for an
// unsigned value, and a number too large for unsigned comes back as an error.
std::optional<std::uint8_t> ReadDecimalChannel(std::string_view text) {
  text = Trim(text);
  unsigned value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || next != end || value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

std::optional<std::array<std::uint8_t, 3>> ParseHex(std::string_view hex) {
  if (hex.size() != 3 && hex.size() != 6) return std::nullopt;
  // One digit per channel for "rgb", two for "rrggbb".
  const std::size_t width = hex.size() / 3;
  std::array<std::uint8_t, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    auto channel = ReadHexChannel(hex.substr(i * width, width));
    if (!channel) return std::nullopt;
    rgb[i] = *channel;
  }
  return rgb;
}

std::optional<std::array<std::uint8_t, 3>> ParseRgbFunction(std::string_view arguments) {
  std::array<std::uint8_t, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    // The last channel takes all the remaining text, so a fourth number in "1,2,3,4" leaves "3,4",
    // which is no number.
    const auto comma = i < 2 ? arguments.find(',') : arguments.size();
    if (comma == std::string_view::npos) return std::nullopt;
    auto channel = ReadDecimalChannel(arguments.substr(0, comma));
    if (!channel) return std::nullopt;
    rgb[i] = *channel;
    // After the last channel comma + 1 is one past the size, and remove_prefix must not go beyond
    // the end.
    arguments.remove_prefix(std::min(comma + 1, arguments.size()));
  }
  return rgb;
}

}  // namespace

Color::Color(std::string_view text) {
  text = Trim(text);
  std::optional<std::array<std::uint8_t, 3>> rgb;
  if (text.starts_with('#')) {
    rgb = ParseHex(text.substr(1));
  } else if (text.starts_with("rgb(") && text.ends_with(')')) {
    // Drops the four characters of "rgb(" and the closing bracket.
    rgb = ParseRgbFunction(text.substr(4, text.size() - 5));
  }
  if (rgb) {
    rgb_ = *rgb;
    valid_ = true;
  }
}

void Color::Shade(int percent) {
  const int p = std::clamp(percent, 0, 100);
  // Adding 50 before the division rounds to nearest: 100 shaded by 50 gives 5050 / 100 = 50.
  for (auto& channel : rgb_) channel = static_cast<std::uint8_t>((channel * (100 - p) + 50) / 100);
}

void Color::Tint(int percent) {
  const int p = std::clamp(percent, 0, 100);
  for (auto& channel : rgb_) {
    // Rounds the step towards 255, not the result: 100 tinted by 50 gives 100 + 7800 / 100 = 178.
    channel = static_cast<std::uint8_t>(channel + ((255 - channel) * p + 50) / 100);
  }
}

std::string Color::GetCSSString() const {
  if (!valid_) return {};
  return fmt::format("#{:02x}{:02x}{:02x}", rgb_[0], rgb_[1], rgb_[2]);
}

}  // namespace WytGuiBase
