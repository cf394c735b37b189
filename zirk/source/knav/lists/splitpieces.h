// The pieces of a request text or a stored key between its separators, as
// the tree reads node references (";"), open-state keys ("-") and request
// arguments ("|", "#").
//
//   SplitPieces("a;;b", ';')  // {"a", "", "b"}
//   SplitPieces("", ';')      // {""}
#pragma once

#include <string_view>
#include <vector>

// The views point into `text`.
inline std::vector<std::string_view> SplitPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}
