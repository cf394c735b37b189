// The text filter of a list column, read once for all the rows it is
// matched with: alternatives split at "||", each a list of terms split at
// "&&" (empty terms skipped), each term matched anywhere in the text as a
// wildcard pattern ("*" any run, "?" one character).
//
//   const ColumnTextFilter filter("ann||dear&&to");
//   filter.Passes("my annual");    // true: the first alternative
//   filter.Passes("to my dear");   // true: both terms of the second
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ColumnTextFilter {
 public:
  ColumnTextFilter() = default;
  explicit ColumnTextFilter(std::string_view filter);

  // Some alternative has every one of its terms in `text`; an alternative
  // without terms passes anything.
  bool Passes(std::string_view text) const;

 private:
  // Per alternative, its terms as "*"-wrapped patterns.
  std::vector<std::vector<std::string>> alternatives_;
};
