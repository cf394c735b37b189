// The words of a time phrase: the token kinds (whose display texts
// name them in error texts, and whose values 3 and 10 give the prefix and
// refinement words) and the error texts of a token list. Positions are
// 1-based; `index` arguments 0-based.
#pragma once

#include "formatting/timenumpart.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>

namespace MoskFormatting {

enum TimeTokenKind : std::int64_t {
  kRangeStart = 1,
  kRangeEnd = 2,
  kPrefixedValue = 3,
  kSecondaryValue = 10,
  kSecondaryRangeStart = 11,
  kSecondaryRangeEnd = 12,
};

// The display text of token kind `kind` in the user's language.
std::string TimeTokenKindText(const JuxLib::CJuxTransaction& transaction, std::int64_t kind);

// The bracketed numbers of a token: [1999], [1999, 5], [1999, ?, 17], [?, 5].
std::string TimeTokenValueText(const TimeToken& token);

// A kind `found` at `index` whose partner is not of kind `expected`.
std::string TimePairErrorText(const JuxLib::CJuxTransaction& transaction, std::uint32_t index,
                              std::int64_t found, std::int64_t expected);
// The range of the tokens at `index` and `index` + 1 is ill-formed.
std::string TimeRangeErrorText(std::uint32_t index, const TimeToken& start, const TimeToken& end);
// The single value of the token at `index` is ill-formed.
std::string TimeValueErrorText(std::uint32_t index, const TimeToken& token);

}  // namespace MoskFormatting
