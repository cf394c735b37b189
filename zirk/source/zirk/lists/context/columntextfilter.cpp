/*
 * Cuts a filter text once, in the constructor, into pattern strings of its own, so that the text
 * need not outlive the call and each row costs only the matching.
 */
#include "lists/context/columntextfilter.h"

#include "lists/sorting/anywherepattern.h"
#include "wytgui/textmatch.h"

#include <algorithm>

namespace {

// The parts of `text` between the separators `separator`, empty ones too.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    // Without a further separator `end` is npos and substr takes the whole rest, so "a||" gives
    // "a" and an empty part.
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + separator.size());
  }
}

}  // namespace

ColumnTextFilter::ColumnTextFilter(std::string_view filter) {
  for (const std::string_view alternative : Split(filter, "||")) {
    std::vector<std::string>& patterns = alternatives_.emplace_back();
    for (const std::string_view term : Split(alternative, "&&")) {
      // An alternative stays even when all its terms are empty: "ann||" gives one with a pattern
      // and one with none, which passes every text.
      if (!term.empty()) patterns.push_back(AnywherePattern(term));
    }
  }
}

// A default-made filter has no alternatives, so any_of answers false for every text.
bool ColumnTextFilter::Passes(std::string_view text) const {
  return std::ranges::any_of(alternatives_, [text](const std::vector<std::string>& patterns) {
    return std::ranges::all_of(patterns, [text](const std::string& pattern) {
      return WytGuiBase::MatchStr(text, pattern, false, true, '?', '*');
    });
  });
}
