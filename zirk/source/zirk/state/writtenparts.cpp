/*
 * Writes and splits the text of "s1" and checks the parts that came back against the digits in it.
 * PathPartText and MissingPart both number parts through DigitOf, so a page's digits mean the same
 * in both directions.
 */
#include "state/writtenparts.h"

#include <algorithm>

namespace {

constexpr char kSeparator = ';';

// Index 0 is "s1", so index 1 gives '2' and index 4 gives '5'.
char DigitOf(std::size_t index) { return static_cast<char>('1' + index); }

}  // namespace

std::string PathPartText(std::string_view path, const StatePartTexts& parts,
                         std::string_view application) {
  std::string text(path);
  text += kSeparator;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!parts[i].empty()) text += DigitOf(i);
  }
  text += kSeparator;
  text += application;
  return text;
}

std::optional<PathPart> SplitPathPart(std::string_view text) {
  const std::size_t separator = text.find(kSeparator);
  if (separator == std::string_view::npos) return std::nullopt;
  PathPart part{text.substr(0, separator), text.substr(separator + 1), {}};
  if (const std::size_t second = part.written.find(kSeparator); second != std::string_view::npos) {
    // Read before `written` is cut, since the tail is still part of it. Further separators stay in
    // the application: "4_1;2;a;b" gives "a;b".
    part.application = part.written.substr(second + 1);
    part.written = part.written.substr(0, second);
  }
  return part;
}

std::optional<StatePart> MissingPart(const StatePartViews& came, std::string_view written) {
  if (came[0].empty()) {
    const bool any = std::any_of(came.begin() + 1, came.end(),
                                 [](std::string_view part) { return !part.empty(); });
    // Without "s1" there are no digits to compare with, so another part that came is enough to
    // report "s1".
    if (any) return StatePart::kS1;
    return std::nullopt;
  }
  for (std::size_t i = 1; i < came.size(); ++i) {
    if (came[i].empty() && written.find(DigitOf(i)) != std::string_view::npos) {
      return static_cast<StatePart>(i);
    }
  }
  return std::nullopt;
}
