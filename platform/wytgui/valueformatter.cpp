#include "wytgui/valueformatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace WytGuiBase {

namespace {

constexpr std::string_view kFieldLetters = "yMdHmswYQ";

// The number a field letter stands for, and whether a run of two means the
// last two digits.
struct FieldValue {
  int value;
  bool is_year;
};

FieldValue ValueOf(char letter, const DateTime& value) {
  int week = 0, week_year = 0;
  if (letter == 'w' || letter == 'Y') GetWeekInYear(value, week, week_year);
  switch (letter) {
    case 'y':
      return {value.year, true};
    case 'Y':
      return {week_year, true};
    case 'M':
      return {value.month, false};
    case 'd':
      return {value.day, false};
    case 'H':
      return {value.hour, false};
    case 'm':
      return {value.minute, false};
    case 's':
      return {value.second, false};
    case 'w':
      return {week, false};
    default:
      return {(value.month + 2) / 3, false};  // 'Q'
  }
}

}  // namespace

FormattingPattern::FormattingPattern(std::string_view pattern) {
  auto literal = [this]() -> std::string& {
    if (parts_.empty() || parts_.back().letter != 0) parts_.emplace_back();
    return parts_.back().literal;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (kFieldLetters.find(c) != std::string_view::npos) {
      const std::size_t end = std::min(pattern.find_first_not_of(c, i), pattern.size());
      parts_.push_back({c, static_cast<int>(end - i), {}});
      i = end;
    } else if (pattern.substr(i, 2) == "''") {
      literal() += c;
      i += 2;
    } else if (c == '\'') {
      // Quoted text up to the next lone apostrophe; '' stands for one.
      for (++i; i < pattern.size(); ++i) {
        if (pattern[i] == '\'' && pattern.substr(i + 1, 1) != "'") break;
        literal() += pattern[i];
        if (pattern[i] == '\'') ++i;
      }
      if (i < pattern.size()) ++i;
    } else {
      literal() += c;
      ++i;
    }
  }
}

std::string ValueFormatter::Format(const FormattingPattern& pattern,
                                   const DateTimeFormattingData& data) {
  std::string out;
  for (const auto& part : pattern.parts_) {
    if (part.letter == 0) {
      out += part.literal;
      continue;
    }
    auto [value, is_year] = ValueOf(part.letter, data.GetValue());
    if (is_year && part.width == 2) value %= 100;
    fmt::format_to(std::back_inserter(out), "{:0{}}", value, part.width);
  }
  return out;
}

}  // namespace WytGuiBase
