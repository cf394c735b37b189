#include "input/headerparameters.h"

#include "wytgui/ansistr.h"
#include "wytgui/textiterator.h"

#include <cctype>

std::string_view HeaderParameters::Find(std::string_view name) const {
  for (std::size_t i = 0; i < parameterNames.size(); ++i) {
    if (WytGuiBase::AnsiStr::Compare(parameterNames[i], name, true) == 0) {
      return parameterValues[i];
    }
  }
  return {};
}

HeaderParameters ParseHeaderParameters(std::string_view header) {
  HeaderParameters parsed;
  const std::size_t firstSemicolon = header.find(';');
  if (firstSemicolon == std::string_view::npos || header.find('=') == std::string_view::npos) {
    parsed.mainValue = header;
    return parsed;
  }
  parsed.mainValue = header.substr(0, firstSemicolon);
  WytGuiBase::SliceIterator pieces(header.substr(firstSemicolon + 1), ";");
  while (pieces.ToNext()) {
    std::string_view piece = pieces.GetSlice();
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) {
      piece.remove_prefix(1);
    }
    const std::size_t equals = piece.find('=');
    parsed.parameterNames.emplace_back(piece.substr(0, equals));
    parsed.parameterValues.emplace_back(
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
  }
  return parsed;
}
