// The first fields of a request text that a separator divides, read where
// they stand in the text (the views point into it); splitpieces.h gives
// every field. A field goes to the kernel as a string, blank when empty.
//
//   const auto pieces = SplitFields<5>("home|ref", '|');   // "home", "ref", "", "", ""
//   const JuxLib::CJuxValue home = FieldValue(pieces[0]);
#pragma once

#include "h/juxvalue.h"

#include <array>
#include <cstddef>
#include <string_view>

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

// `field` as a kernel string; blank when it is empty.
inline JuxLib::CJuxValue FieldValue(std::string_view field) {
  if (field.empty()) return JuxLib::CJuxValue();
  JuxLib::CJuxString value;
  value.AssignSubStr(field);
  return value;
}
