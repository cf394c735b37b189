/*
 * Cuts one bracketed piece off the front of a text by narrowing views, so it copies no characters.
 */
#include "menus/menuprefix.h"

std::string_view TakeMenuPrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return {};
  const std::string_view rest = text.substr(prefix.size());
  const std::size_t end = rest.find(']');
  if (end == std::string_view::npos) return rest;
  text = rest.substr(end + 1);
  return rest.substr(0, end);
}
