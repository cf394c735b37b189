// The wildcard pattern (WytGuiBase::MatchStr, "*" any run) that finds a
// filter's text anywhere: the text with "*" before and after it, where it
// lacks one. The sort criteria's filters and the columns' text filters
// match this way.
#pragma once

#include <string>
#include <string_view>

inline std::string AnywherePattern(std::string_view text) {
  std::string pattern(text);
  if (pattern.empty() || pattern.front() != '*') pattern.insert(pattern.begin(), '*');
  if (pattern.back() != '*') pattern.push_back('*');
  return pattern;
}
