#include "input/headerparameters.h"

#include "wytgui/ansistr.h"
#include "wytgui/textiterator.h"

#include <cctype>

std::string_view HeaderParameters::Find(std::string_view name) const {
  for (std::size_t i = 0; i < parameter_names.size(); ++i) {
    if (WytGuiBase::AnsiStr::Compare(parameter_names[i], name, true) == 0) {
      return parameter_values[i];
    }
  }
  return {};
}

HeaderParameters ParseHeaderParameters(std::string_view header) {
  HeaderParameters parsed;
  const std::size_t first_semicolon = header.find(';');
  if (first_semicolon == std::string_view::npos || header.find('=') == std::string_view::npos) {
    parsed.main_value = header;
    return parsed;
  }
  parsed.main_value = header.substr(0, first_semicolon);
  WytGuiBase::SliceIterator pieces(header.substr(first_semicolon + 1), ";");
  while (pieces.ToNext()) {
    std::string_view piece = pieces.GetSlice();
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) {
      piece.remove_prefix(1);
    }
    const std::size_t equals = piece.find('=');
    parsed.parameter_names.emplace_back(piece.substr(0, equals));
    parsed.parameter_values.emplace_back(
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
  }
  return parsed;
}
