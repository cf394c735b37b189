// The fields of a request text that a separator divides, read where they
// stand in the text (the views point into it).
//
//   const auto pieces = SplitFields<5>("home|ref", '|');   // "home", "ref", "", "", ""
//   for (std::string_view node : SplitText("a#b", '#')) ...
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// The first `kCount` fields of `text`; the missing ones empty, the further
// ones ignored.
template <std::size_t kCount>
std::array<std::string_view, kCount> SplitFields(std::string_view text, char separator) {
  std::array<std::string_view, kCount> fields{};
  for (std::size_t i = 0; i < kCount && !text.empty(); ++i) {
    const std::size_t end = text.find(separator);
    fields[i] = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return fields;
}

// Every field of `text`, empty ones too: an empty text is one empty field.
std::vector<std::string_view> SplitText(std::string_view text, char separator);
