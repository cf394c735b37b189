// A byte count as the short text shows it: the count divided by 1000 as
// often as it stays at least 1000, at most eight times, cut (never
// rounded) to one decimal. The division is done on the digits of the
// shortest decimal text of the count, so that no binary fraction loses a
// digit (2 300 000 is 2.3 millions, not 2.2) and a count beyond every
// unsigned integer keeps its digits (1e300 is a 1 and 276 zeros of YB).
#pragma once

#include <string>

namespace MoskFormatting {

struct ByteCount {
  std::string integer_digits;  // plain decimal, no leading zeros ("0" at least)
  char first_decimal = '0';    // the first digit after the cut point
  int steps = 0;               // divisions by 1000, 0 to 8
};

// False for a negative count, NaN or infinity; `count` is then untouched.
bool SplitByteCount(double bytes, ByteCount& count);

}  // namespace MoskFormatting
