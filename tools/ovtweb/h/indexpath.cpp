#include "h/indexpath.h"

#include "wytgui/numbers.h"

#include <string>
#include <string_view>

WytGuiBase::AnsiStr FormatIndexPath(const std::uint32_t* entries, std::uint32_t count,
                                    std::uint32_t start, char separator) {
  std::string text;
  text.reserve(256);
  for (std::uint32_t i = start; i < count; ++i) {
    if (i != start && separator != 0) text += separator;
    text += std::to_string(entries[i]);
  }
  return WytGuiBase::AnsiStr(text);
}

void ParseIndexPath(IndexPath* path, const char* text) {
  path->count = 0;
  if (text == nullptr) return;
  std::string_view rest(text);
  while (path->count < IndexPath::kMaxEntries) {
    const std::size_t end = rest.find('_');
    std::uint32_t entry = 0;
    if (WytGuiBase::Str2UInt(rest.substr(0, end), entry) != 0) entry = 0;
    path->entries[path->count++] = entry;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}
