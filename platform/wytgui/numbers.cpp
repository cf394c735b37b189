/*
 * Turns decimal texts into numbers and back. The readers share one scanner that splits a text into
 * sign, integer digits, fraction and stop offset; integers are then accumulated under a range
 * check, while the decimal readers apply digit limits and rebuild a plain text with a point.
 * Number stays text throughout, so Number2Str rounds digit by digit without binary error. Results
 * are stored only after every check has passed, which keeps the caller's value intact on failure.
 */
#include "wytgui/numbers.h"

#include "wytgui/setup.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace WytGuiBase {

namespace {

constexpr int kFailed = -1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a decimal text as read from the start of a text.
struct DecimalText {
  bool negative = false;
  std::string integer;   // digits only, separators removed
  std::string fraction;  // digits only
  std::size_t stop = 0;  // offset of the first byte not read

  // Digits that count against a limit: without leading zeros.
  int SignificantDigits() const {
    // "0012" counts 2 digits and "000" counts 0, so leading zeros never use up a limit.
    const auto first = integer.find_first_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(integer.size() - first);
  }
};

// Reads blanks, a sign (only when `isSigned`), integer digits (`grouping`, when
// not 0, may stand between them) and, when `comma` is not 0 and a digit
// follows it, the fraction. False when no digit was read.
bool ScanDecimal(std::string_view text, bool is_signed, char comma, char grouping,
                 DecimalText& out) {
  auto digit_at = [&](std::size_t pos) { return pos < text.size() && IsDigit(text[pos]); };
  std::size_t pos = text.find_first_not_of(" \t");
  if (pos == std::string_view::npos) return false;
  if (text[pos] == '+' || text[pos] == '-') {
    if (!is_signed) return false;
    // Blanks are skipped only before the sign: "- 5" stops at the inner blank with no digit read
    // and fails.
    out.negative = text[pos++] == '-';
  }
  // A grouping byte is passed over only between two digits, so with '.' as grouping "12. Mai" ends
  // at offset 2. Group lengths are not checked.
  for (; pos < text.size(); ++pos) {
    if (IsDigit(text[pos])) {
      out.integer += text[pos];
    } else if (grouping == 0 || text[pos] != grouping || out.integer.empty() ||
               !digit_at(pos + 1)) {
      break;
    }
  }
  // A separator without a digit after it is left unread: "12.x" gives 12 and stop 2. The integer
  // part may be empty, as in ".5".
  if (comma != 0 && pos < text.size() && text[pos] == comma && digit_at(pos + 1)) {
    for (++pos; digit_at(pos); ++pos) out.fraction += text[pos];
  }
  out.stop = pos;
  return !out.integer.empty() || !out.fraction.empty();
}

template <typename T>
int ReadInteger(std::string_view text, T& value, bool is_signed, int max_digits,
                std::size_t* stop) {
  DecimalText scan;
  if (!ScanDecimal(text, is_signed, 0, 0, scan) || scan.SignificantDigits() > max_digits) {
    return kFailed;
  }
  // A negative signed value may reach one further than a positive one: 2147483648 against
  // 2147483647 for 32 bits.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) +
                              (std::is_signed_v<T> && scan.negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (char c : scan.integer) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so the magnitude itself cannot wrap. For a limit of 2147483647
    // and 214748364 read so far, a 7 passes (2147483640 / 10 = 214748364) and an 8 fails
    // (2147483639 / 10 = 214748363).
    if (magnitude > (limit - digit) / 10) return kFailed;
    magnitude = magnitude * 10 + digit;
  }
  if (scan.negative && magnitude != 0) {
    if constexpr (!std::is_signed_v<T>) return kFailed;
    // Negates one less and then subtracts one, because the magnitude of the smallest 64-bit value
    // does not fit in int64_t.
    value = static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
  } else {
    value = static_cast<T>(magnitude);
  }
  if (stop) *stop = scan.stop;
  return 0;
}

// Reads a number with fraction in the thread's format; `grouping` allows thousand separators.
int ReadDecimal(std::string_view text, bool is_signed, int max_digits, int max_decimals,
                bool grouping, DecimalText& scan) {
  const char comma = Setup::GetComma();
  // When both separators are the same character, it counts as the decimal one and grouping is off.
  const char thousand = grouping && Setup::GetThousand() != comma ? Setup::GetThousand() : 0;
  if (!ScanDecimal(text, is_signed, comma, thousand, scan) ||
      scan.SignificantDigits() > max_digits ||
      static_cast<int>(scan.fraction.size()) > max_decimals) {
    return kFailed;
  }
  return 0;
}

// Fills missing parts with zeros (".5" becomes "0.5", "12" becomes "12.0") and drops a plus sign,
// which from_chars does not take. The point is fixed, whatever separators the thread uses.
std::string PlainText(const DecimalText& scan) {
  return (scan.negative ? "-" : "") + (scan.integer.empty() ? "0" : scan.integer) + "." +
         (scan.fraction.empty() ? "0" : scan.fraction);
}

// Adds one to a digit string; true when it carries out of the first digit.
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  // All digits were nines and are now zeros, or there were none: the caller places the carry.
  return true;
}

std::string Group(const std::string& digits, char thousand) {
  if (thousand == 0) return digits;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes where the digits left are a multiple of three: in "1234567" before the 2 (6
    // left) and before the 5 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += thousand;
    out += digits[i];
  }
  return out;
}

}  // namespace

Number::Number(std::int64_t value) : text_(Hyper2Str(value)) {}

Number::Number(std::string_view text) {
  DecimalText scan;
  // The whole text must be used up: "1.2.3" stops at offset 3 and leaves the Number invalid.
  if (!ScanDecimal(text, true, '.', 0, scan) || scan.stop != text.size()) return;
  const auto first = scan.integer.find_first_not_of('0');
  std::string integer = first == std::string::npos ? "0" : scan.integer.substr(first);
  // With no digit but zeros the search gives npos, and npos + 1 wraps to 0, which empties the
  // fraction.
  std::string fraction = scan.fraction.substr(0, scan.fraction.find_last_not_of('0') + 1);
  const bool zero = integer == "0" && fraction.empty();
  // Zero loses its sign, so that equal numbers have equal texts; operator== compares nothing else.
  text_ = (scan.negative && !zero ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
}

int Str2Hyper(std::string_view text, std::int64_t& value, bool is_signed, int max_digits,
              std::size_t* stop) {
  return ReadInteger(text, value, is_signed, max_digits, stop);
}

int Str2UHyper(std::string_view text, std::uint64_t& value, int max_digits, std::size_t* stop) {
  return ReadInteger(text, value, false, max_digits, stop);
}

int Str2Long(std::string_view text, std::int32_t& value, std::size_t* stop) {
  // Ten digits cover the 32-bit range; larger ten-digit values are refused by the range check.
  return ReadInteger(text, value, true, 10, stop);
}

int Str2Int(std::string_view text, int& value, std::size_t* stop) {
  return ReadInteger(text, value, true, 10, stop);
}

int Str2UInt(std::string_view text, std::uint32_t& value, std::size_t* stop) {
  return ReadInteger(text, value, false, 10, stop);
}

int Str2Double(std::string_view text, double& value, bool is_signed, int max_digits,
               int max_decimals, std::size_t* stop) {
  DecimalText scan;
  // Grouping is off here: with ',' as decimal separator "1.5" reads as 1 and stops at the point.
  if (ReadDecimal(text, is_signed, max_digits, max_decimals, false, scan) != 0) return kFailed;
  const std::string plain = PlainText(scan);
  double result = 0;
  if (std::from_chars(plain.data(), plain.data() + plain.size(), result).ec != std::errc{}) {
    return kFailed;
  }
  value = result;
  if (stop) *stop = scan.stop;
  return 0;
}

int Str2Number(std::string_view text, Number& value, bool is_signed, int max_digits,
               int max_decimals, std::size_t* stop) {
  DecimalText scan;
  if (ReadDecimal(text, is_signed, max_digits, max_decimals, true, scan) != 0) return kFailed;
  value = Number(PlainText(scan));
  if (stop) *stop = scan.stop;
  return 0;
}

std::string Hyper2Str(std::int64_t value) { return std::to_string(value); }
std::string UHyper2Str(std::uint64_t value) { return std::to_string(value); }
std::string Long2Str(std::int32_t value) { return std::to_string(value); }
std::string Int2Str(int value) { return std::to_string(value); }
std::string UInt2Str(std::uint32_t value) { return std::to_string(value); }

std::string Double2Str(double value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, std::max(decimals, 0));
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // no "-0.00"
  }
  // fmt writes a point for this format in any locale; with no decimals there is none to replace.
  if (auto point = text.find('.'); point != std::string::npos) text[point] = Setup::GetComma();
  return text;
}

std::string Number2Str(const Number& value, int decimals) {
  DecimalText scan;
  if (!value.IsValid() || !ScanDecimal(value.GetText(), true, '.', 0, scan)) return {};
  const auto places = static_cast<std::size_t>(std::max(decimals, 0));
  std::string integer = std::move(scan.integer);
  std::string fraction = std::move(scan.fraction);
  // Decided before resize cuts the digit off. The sign plays no part, so halves move away from
  // zero: -1234.5 without decimals becomes -1235.
  const bool round_up = fraction.size() > places && fraction[places] >= '5';
  fraction.resize(places, '0');
  // For 999.995 with two places, "99" turns to "00" and carries, "999" turns to "000" and carries,
  // and the inserted 1 makes 1000.00. With no places the empty fraction carries straight into the
  // integer.
  if (round_up && Increment(fraction) && Increment(integer)) integer.insert(0, "1");
  // Checked after rounding, so that -0.004 with two places prints without a sign.
  const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string text = scan.negative && !zero ? "-" : "";
  text += Group(integer, Setup::GetThousand());
  if (places > 0) {
    text += Setup::GetComma();
    text += fraction;
  }
  return text;
}

}  // namespace WytGuiBase
