// Formats a date-time through a pattern text, as the grouping texts of date
// columns do ("yyyy", "MM.yyyy", "'W'ww YYYY", "'Q'Q yyyy").
//
// Pattern letters (a run of one letter is one field; the run length is the
// least number of digits, filled with zeros):
//   yyyy year   yy year in two digits   M month   d day
//   H hour (0..23)   m minute   s second
//   w ISO week   Y year of the ISO week (YY: two digits)   Q quarter (1..4)
// Text in apostrophes is copied as it is ('' is one apostrophe); every other
// character is copied too.
#pragma once

#include "wytgui/datetime.h"

#include <string>
#include <string_view>
#include <vector>

namespace WytGuiBase {

class FormattingPattern {
 public:
  explicit FormattingPattern(std::string_view pattern);

  bool IsEmpty() const { return parts_.empty(); }

 private:
  friend class ValueFormatter;

  // A field (letter and run length) or, with letter 0, literal text.
  struct Part {
    char letter = 0;
    int width = 0;
    std::string literal;
  };
  std::vector<Part> parts_;
};

// The value a pattern formats.
class DateTimeFormattingData {
 public:
  explicit DateTimeFormattingData(const DateTime& value) : value_(value) {}

  const DateTime& GetValue() const { return value_; }

 private:
  DateTime value_;
};

class ValueFormatter {
 public:
  static std::string Format(const FormattingPattern& pattern, const DateTimeFormattingData& data);
};

}  // namespace WytGuiBase
