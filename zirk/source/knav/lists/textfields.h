// The fields of a request text or a stored key that a separator divides, as
// the list and tree read their request arguments ("|", "#"), node
// references (";") and open-state keys ("-"), read where they stand in the
// text (the views point into it). A field goes to the kernel as a string,
// blank when empty.
//
//   const auto parts = SplitFields<5>("home|ref", '|');   // "home", "ref", "", "", ""
//   const JuxLib::CJuxValue home = FieldValue(parts[0]);
//   SplitAllFields("a;;b", ';')                           // {"a", "", "b"}
//   SplitAllFields("", ';')                               // {""}
#pragma once

#include "h/juxvalue.h"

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

// Every field of `text`, the empty ones included.
inline std::vector<std::string_view> SplitAllFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t end = text.find(separator);
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

// `field` as a kernel string; blank when it is empty.
inline JuxLib::CJuxValue FieldValue(std::string_view field) {
  if (field.empty()) return JuxLib::CJuxValue();
  JuxLib::CJuxString value;
  value.AssignSubStr(field);
  return value;
}
