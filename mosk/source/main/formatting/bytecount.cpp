#include "formatting/bytecount.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace MoskFormatting {

namespace {

constexpr int kMostSteps = 8;

// The digits of the shortest text that reads back as `number` (so 1e24 is
// a 1 and 24 zeros, not the binary value's 999...), split at the point.
bool SplitShortestDigits(double number, std::string& integer, std::string& fraction) {
  char text[32];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, number, std::chars_format::scientific);
  if (written.ec != std::errc()) return false;
  const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = scientific.find('e');
  std::string digits(scientific.substr(0, e));
  if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
  int exponent = 0;
  const std::string_view power = scientific.substr(e + 1);
  std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                  exponent);
  // The point stands after digit 1 + exponent.
  const int point = 1 + exponent;
  if (point <= 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    integer = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
  }
  return true;
}

}  // namespace

bool SplitByteCount(double bytes, ByteCount& count) {
  if (!std::isfinite(bytes) || bytes < 0) return false;
  std::string integer;
  std::string fraction;
  if (!SplitShortestDigits(bytes, integer, fraction)) return false;
  int steps = 0;
  while (integer.size() > 3 && steps < kMostSteps) {
    fraction.insert(0, integer, integer.size() - 3, 3);
    integer.resize(integer.size() - 3);
    ++steps;
  }
  count.integer_digits = integer;
  count.first_decimal = fraction.empty() ? '0' : fraction.front();
  count.steps = steps;
  return true;
}

}  // namespace MoskFormatting
