#include "h/flagsrecord.h"

#include <charconv>
#include <string>

namespace {

// The composed text of a typical row fits without growing.
constexpr std::size_t kComposedCapacity = 50;

}  // namespace

void FlagsRecord::SetFlags(std::uint8_t base, const Booleans& booleans) {
  std::uint32_t bits = base;
  for (std::size_t i = 0; i < booleans.size(); ++i) {
    if (booleans[i]) bits |= 2u << i;
  }
  // Ten booleans above an 8-bit base never need more than 12 characters.
  char digits[12];
  const auto written = std::to_chars(digits, digits + sizeof digits, bits);
  flags_number_text.Copy(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void FlagsRecord::ComposeText() {
  std::string composed;
  composed.reserve(kComposedCapacity);
  if (flag_character != 0) composed.push_back(flag_character);
  composed.push_back(';');
  composed.append(text.View());
  composed.push_back(';');
  composed.append(flags_number_text.View());
  composed_text.Copy(composed);
}
