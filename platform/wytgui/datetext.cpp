/*
 * Writes and reads dates and times in the order and with the separators of the Setup. Reading goes
 * in two steps: ReadFields splits the text into at most three numbers without knowing their
 * meaning, then the callers map them to day, month and year or to hour, minute and second and
 * check the ranges. A text with too few fields is reported as incomplete before its values are
 * judged. Results are copied to the caller's variables only after every check has passed.
 */
#include "wytgui/datetext.h"

#include "wytgui/setup.h"

#include <fmt/format.h>

#include <array>

namespace WytGuiBase {

namespace {

constexpr int kInvalidText = -1;
constexpr int kMaxFieldDigits = 4;

using Fields = std::array<int, 3>;

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads up to three digit fields separated by `separator`; answers how many
// were read, or -1 when the text holds anything else.
int ReadFields(std::string_view text, char separator, Fields& fields) {
  int count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    int value = 0, digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
      value = value * 10 + (text[pos] - '0');
    }
    // No digits means an empty field, as in "24..2024" or ".12.2024".
    if (digits == 0 || digits > kMaxFieldDigits) return kInvalidText;
    fields[count++] = value;
    if (pos == text.size()) break;
    // The count is tested first, so a third field must end the text and a fourth is never stored.
    // After a separator at the end the loop just stops, so "24." counts as one field.
    if (count == static_cast<int>(fields.size()) || text[pos++] != separator) return kInvalidText;
  }
  return count;
}

bool IsValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Positions of day, month and year in the user's order.
struct DateOrder {
  int day, month, year;
};

// The same positions serve writing and reading. For kMonthDayYear, {1, 0, 2} puts the day second,
// the month first and the year last. Any format other than the two named ones means day, month,
// year.
DateOrder UserDateOrder() {
  switch (Setup::GetDateFormatA()) {
    case Setup::kMonthDayYear:
      return {1, 0, 2};
    case Setup::kYearMonthDay:
      return {2, 1, 0};
    default:
      return {0, 1, 2};
  }
}

}  // namespace

std::string Date2Str(int day, int month, int year) {
  const DateOrder order = UserDateOrder();
  std::array<std::string, 3> parts;
  // Each part goes to its place in the user's order: 5 March 2024 with the month first gives "03",
  // "05", "2024". The values are not checked, and the widths are minimums.
  parts[order.day] = fmt::format("{:02}", day);
  parts[order.month] = fmt::format("{:02}", month);
  parts[order.year] = fmt::format("{:04}", year);
  const char separator = Setup::GetDateSeparator();
  return fmt::format("{}{}{}{}{}", parts[0], separator, parts[1], separator, parts[2]);
}

std::string Time2Str(int hour, int minute) {
  return fmt::format("{:02}{}{:02}", hour, Setup::GetTimeSeparator(), minute);
}

std::string Time2Str(int hour, int minute, int second) {
  const char separator = Setup::GetTimeSeparator();
  return fmt::format("{:02}{}{:02}{}{:02}", hour, separator, minute, separator, second);
}

int Str2Date(std::string_view text, int& day, int& month, int& year) {
  Fields fields{};
  const int count = ReadFields(TrimBlanks(text), Setup::GetDateSeparator(), fields);
  if (count < 0) return kInvalidText;
  // Comes before the range check, so "24.2024" is incomplete although 2024 is no month.
  if (count < 3) return kIncompleteText;
  const DateOrder order = UserDateOrder();
  // DateTime starts with year, month, day, whatever the user's order is. The year is taken
  // literally; two digits are not completed to a century.
  const DateTime date{fields[order.year], fields[order.month], fields[order.day]};
  if (!IsValidDate(date)) return kInvalidText;
  day = date.day;
  month = date.month;
  year = date.year;
  return 0;
}

int Str2Time(std::string_view text, int& hour, int& minute, int& second) {
  Fields fields{};
  const int count = ReadFields(TrimBlanks(text), Setup::GetTimeSeparator(), fields);
  if (count < 0) return kInvalidText;
  if (count < 3) return kIncompleteText;
  // The order is fixed here; only the separator depends on the user.
  if (!IsValidTime(fields[0], fields[1], fields[2])) return kInvalidText;
  hour = fields[0];
  minute = fields[1];
  second = fields[2];
  return 0;
}

int Str2DateTime(std::string_view text, DateTime& value) {
  text = TrimBlanks(text);
  // The text is already trimmed, so a blank found here has something other than blanks after it.
  const auto blank = text.find_first_of(" \t");
  DateTime result;
  // Any status but 0 is returned as it is, so "24.12" stays incomplete for the caller.
  if (int status = Str2Date(text.substr(0, blank), result.day, result.month, result.year)) {
    return status;
  }
  if (blank != std::string_view::npos) {
    Fields fields{};
    const int count = ReadFields(TrimBlanks(text.substr(blank)), Setup::GetTimeSeparator(), fields);
    // Unlike Str2Time, one or two fields are enough, since `fields` starts with zeros: "7" means
    // 07:00:00.
    if (count <= 0 || !IsValidTime(fields[0], fields[1], fields[2])) return kInvalidText;
    result.hour = fields[0];
    result.minute = fields[1];
    result.second = fields[2];
  }
  value = result;
  return 0;
}

}  // namespace WytGuiBase
