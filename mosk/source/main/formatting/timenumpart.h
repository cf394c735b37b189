// One part of a time phrase: a value (a day, a month, a year, a
// century or a half of one) or a range of two, with the dates it covers.
//
// Value kinds, n the first number (negative before the era), Y the year of
// the start:
//   1 a day          n/month/day, a day of the calendar (calendardate.h)
//   2 a month        n/month, month 1 to 12; ends on its last day
//   3 a year         n; 1 January to 31 December
//   101 century n    Y = 100 n - 100 for n > 0, 100 n for n < 0; to Y + 99
//   102 its first half    Y to Y + 49
//   103 its second half   Y + 50 to Y + 99
// A century needs n other than 0. A range ends where its end value ends
// alone; it may not end before it starts. A part whose years do not fit a
// 32-bit year is ill-formed, as is any other value kind.
#pragma once

#include "h/juxvalue.h"
#include "h/linkedlist.h"
#include "juxlib/transaction.h"
#include "wytgui/datetime.h"
#include "wytgui/particle.h"

#include <cstdint>
#include <string>

namespace MoskFormatting {

// The fields of a time token aggregate, as read (each number 0 when absent).
struct TimeToken {
  std::int64_t kind = 0;        // token kind, the enumeration JUX.1.1001.1.87802
  std::int64_t value_kind = 0;  // the table above
  std::int64_t number = 0;      // year, or the century's number
  std::int64_t month = 0;
  std::int64_t day = 0;
  bool has_number = false;
  bool has_month = false;
  bool has_day = false;
};

// The text of one value: "n/month/day", "n/month", "n", or the century's
// kernel text with abs(n); a blank and the era's text follow for n < 0.
// Empty for a value kind outside the table.
std::string FormatTimeValue(std::int64_t value_kind, std::int64_t number, std::int64_t month,
                            std::int64_t day);

// Parts live in particles; `new` gives null when memory is out.
class TimeNumPart : public WytGuiBase::ParticleAllocator {
 public:
  // A single value of `start`, with the prefix word when `prefixed`.
  TimeNumPart(const TimeToken& start, bool prefixed);
  // A range from `start` to `end`.
  TimeNumPart(const TimeToken& start, const TimeToken& end);
  TimeNumPart(const TimeNumPart&) = delete;
  TimeNumPart& operator=(const TimeNumPart&) = delete;
  virtual ~TimeNumPart() = default;

  // Fills the dates and the flags from the numbers and kinds.
  void Normalize();
  bool IsWellFormed() const { return well_formed_; }
  bool HasEnd() const { return has_end_; }
  // Both dates lie in the years a kernel date-time holds (wytgui/datetime.h).
  bool AreDatesValid() const { return dates_valid_; }
  // Year, month and day; all 0 for an ill-formed part.
  const WytGuiBase::DateTime& GetStart() const { return start_date_; }
  const WytGuiBase::DateTime& GetEnd() const { return end_date_; }
  bool CoversTheSameDates(const TimeNumPart& other) const;
  // `other`'s dates lie inside this part's.
  bool Contains(const TimeNumPart& other) const;

  // [prefix word " "] start value [" - " end value].
  virtual std::string ToText(const JuxLib::CJuxTransaction& transaction) const;

 private:
  struct Value {
    std::int64_t kind = 0;
    std::int64_t number = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
  };
  static Value ValueOf(const TimeToken& token);

  Value start_;
  Value end_;  // all 0 for a single value
  bool has_end_ = false;
  bool has_prefix_ = false;
  bool well_formed_ = false;
  bool dates_valid_ = false;
  WytGuiBase::DateTime start_date_;
  WytGuiBase::DateTime end_date_;
};

// A primary part, with the secondary parts that refine it as children. The
// children belong to whoever made them; the part frees only its list.
class PrimaryTimeNumPart : public TimeNumPart {
 public:
  using TimeNumPart::TimeNumPart;
  ~PrimaryTimeNumPart() override = default;

  // False when memory is out.
  bool AddChild(TimeNumPart* child) { return children_.Append(child); }

  // The part's text, then " (" refinement word " " children joined by ", "
  // ")" when it has children.
  std::string ToText(const JuxLib::CJuxTransaction& transaction) const override;

 private:
  WytGuiBase::LinkedList<TimeNumPart*> children_;
};

}  // namespace MoskFormatting
