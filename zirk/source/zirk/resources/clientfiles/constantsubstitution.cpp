/*
 * Replaces client constants in a script text in place, one pass per constant, and records the used
 * names in the context.
 */
#include "resources/clientfiles/constantsubstitution.h"

#include "wytgui/ansichar.h"

#include <algorithm>
#include <cctype>

bool ContinuesName(char c) {
  // The cast keeps bytes from 0x80 on from reaching isalnum as negative values, which is
  // undefined.
  return static_cast<unsigned char>(c) >= 0x80 ? WytGuiBase::AnsiChar::IsAlphaNumeric(c)
                                               : std::isalnum(static_cast<unsigned char>(c)) != 0;
}

void SubstituteClientConstants(PrepareContext& context, const ClientConstants& constants,
                               std::string& text) {
  const std::size_t count = std::min(constants.names.size(), constants.values.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (constants.names[i].empty()) continue;
    const std::string pattern = "OVT." + constants.names[i];
    const std::string& value = constants.values[i];
    bool replaced = false;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at)) {
      const std::size_t end = at + pattern.size();
      // With SIZE as 3, "OVT.SIZE_MAX" becomes "3_MAX" while "OVT.SIZEMAX" stays; stepping one
      // byte on keeps find from returning the same match forever.
      if (end < text.size() && ContinuesName(text[end])) {
        ++at;
        continue;
      }
      text.replace(at, pattern.size(), value);
      // Skipping the inserted value ends the loop even when the value contains its own pattern.
      at += value.size();
      replaced = true;
    }
    const bool known = std::find(context.used_constants.begin(), context.used_constants.end(),
                                 constants.names[i]) != context.used_constants.end();
    if (replaced && !known) context.used_constants.push_back(constants.names[i]);
  }
}
