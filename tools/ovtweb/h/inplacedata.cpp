#include "h/inplacedata.h"

#include <cstddef>

namespace {

constexpr std::string_view kMarker = "INPLACEDATA";

// Part `index` of `text` split at every "|"; empty past the last part.
std::string_view PartAt(std::string_view text, std::size_t index) {
  for (; index > 0; --index) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) return {};
    text.remove_prefix(bar + 1);
  }
  return text.substr(0, text.find('|'));
}

}  // namespace

void ParseInplaceData(std::string_view text, bool& first_flag, bool& second_flag) {
  if (!text.starts_with(kMarker)) return;
  first_flag = PartAt(text, 1) == "1";
  second_flag = PartAt(text, 3) == "1";
}
