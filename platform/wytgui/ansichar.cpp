#include "wytgui/ansichar.h"

namespace WytGuiBase::AnsiChar {

std::size_t GetCharSize(std::string_view text, std::size_t offset) {
  auto lead = static_cast<unsigned char>(text[offset]);
  std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t n = 1;
  while (n < size && offset + n < text.size() && IsContinuation(text[offset + n])) ++n;
  return n;
}

}  // namespace WytGuiBase::AnsiChar
