#include "wytgui/version.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace WytGuiBase {

bool Version::Parse(std::string_view text) {
  std::array<std::uint16_t, 4> parts{};
  std::size_t count = 0;
  const char* pos = text.data();
  const char* end = text.data() + text.size();
  while (count < parts.size()) {
    // from_chars refuses signs and blanks, and reports values above 65535.
    auto [next, error] = std::from_chars(pos, end, parts[count]);
    if (error != std::errc{}) break;
    ++count;
    pos = next;
    if (pos == end) {
      parts_ = parts;
      return true;
    }
    if (*pos++ != '.') break;
  }
  parts_ = {};
  return false;
}

int Version::Compare(const Version& other, int parts) const {
  const auto count = static_cast<std::size_t>(std::clamp(parts, 1, 4));
  for (std::size_t i = 0; i < count; ++i) {
    if (parts_[i] != other.parts_[i]) return parts_[i] < other.parts_[i] ? -1 : 1;
  }
  return 0;
}

std::string Version::ToString() const {
  return fmt::format("{}.{}.{}.{}", parts_[0], parts_[1], parts_[2], parts_[3]);
}

}  // namespace WytGuiBase
