// A text's place in a list of texts, the lookup the query terms and the
// posted field names share:
//
//   FindListText(std::vector<std::string>{".a", ".b"}, ".b")  // 2
//   FindListText(names, "missing")                           // 0
#pragma once

#include "wytgui/ansistr.h"

#include <cstdint>
#include <string>
#include <string_view>

inline std::string_view ListTextView(const std::string& text) { return text; }
inline std::string_view ListTextView(const WytGuiBase::AnsiStr& text) { return text.View(); }

// The position, counted from 1, of the first entry of `list` equal to
// `text` (byte for byte); 0 when none is.
template <class Texts>
std::uint32_t FindListText(const Texts& list, std::string_view text) {
  std::uint32_t position = 1;
  for (const auto& entry : list) {
    if (ListTextView(entry) == text) return position;
    ++position;
  }
  return 0;
}
