#include "wytgui/vformat.h"

#include <cstdio>

namespace WytGuiBase {

std::string VFormat(const char* format, std::va_list arguments) {
  std::va_list copy;
  va_copy(copy, arguments);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

}  // namespace WytGuiBase
