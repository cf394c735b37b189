/*
 * Narrows a view from both ends and copies what is left; a text of blanks alone gives the empty
 * string.
 */
#include "wytgui/cleanstr.h"

namespace WytGuiBase {
namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as blanks.
bool IsCleaned(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }

}  // namespace

std::string CleanStr(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsCleaned(text[start])) ++start;
  while (end > start && IsCleaned(text[end - 1])) --end;
  return std::string(text.substr(start, end - start));
}

}  // namespace WytGuiBase
