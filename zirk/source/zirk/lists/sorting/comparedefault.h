// The engine's default comparer: the order of kernel values in lists and
// groups when a column brings no comparer of its own. One process-wide
// object without state serves every thread; it is never counted or freed.
//
// Both comparisons first normalise each value (ToComparable): an object
// compares as its name, an aggregate as its type definition's name, a
// content as its size, a dictionary as its entry count, a list as its first
// element. Values of different kinds order by their kernel type code (unset
// first, then texts, integers, booleans, enumerations, floats, date-times).
// Texts compare in natural order; date-times to the second.
//
// Grouping modes of CompareGroups (numbers, booleans and enumerations
// ignore the mode):
//   100  texts by their first character
//   201  date-times by year; 202 year, month; 203 ... day; 204 ... hour
//   205  date-times by ISO week-numbering year, then ISO week
//   206  date-times by year, then quarter
//   else natural order, date-times to the second
#pragma once

#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace GroupingMode {
inline constexpr std::int32_t kExact = 1;
inline constexpr std::int32_t kInitial = 100;
inline constexpr std::int32_t kYear = 201;
inline constexpr std::int32_t kMonth = 202;
inline constexpr std::int32_t kDay = 203;
inline constexpr std::int32_t kHour = 204;
inline constexpr std::int32_t kWeek = 205;
inline constexpr std::int32_t kQuarter = 206;
}  // namespace GroupingMode

class ICompareDefault final : public ICompareValues, public ICompareGroups {
 public:
  // The singleton, made on first use under the lazy-static lock.
  static ICompareDefault& Get();

  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  std::int32_t CompareValues(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& first,
                             const JuxLib::CJuxValue& second) override;
  std::int32_t CompareGroups(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second,
                             std::int32_t mode) override;

  // Both interfaces answer through this order; callers that hold normalised
  // values (ToComparable) may call it directly.
  static std::int32_t Compare(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second,
                              std::int32_t mode);
};

// A normalised value read once for the many comparisons of a sort: its kind
// and what the order reads of it, in 16 bytes so that a column's keys stay
// close together. `text` and `value` point into the value (or a copy of its
// text), which must outlive the key.
struct ComparableKey {
  union {
    std::int64_t integer = 0;        // integers, enumerations, booleans
    double number;                   // floats
    const char* text;                // texts, `length` bytes
    const JuxLib::CJuxValue* value;  // date-times
  };
  std::uint32_t length = 0;
  JuxLib::CJuxType type = JuxLib::CJuxType::EMPTY;

  std::string_view Text() const { return {text, length}; }
};
static_assert(sizeof(ComparableKey) == 16);

// The key of `value` when it is normalised (ToComparable); false, `key`
// unusable, for a value that still needs normalising.
bool MakeComparableKey(const JuxLib::CJuxValue& value, ComparableKey& key);

// The default comparers' order of two keys under grouping `mode`.
std::int32_t CompareComparableKeys(const ComparableKey& first, const ComparableKey& second,
                                   std::int32_t mode);

// `value` as the comparers order it (see above); the result is the kernel
// type code of the normalised value. Normalising twice changes nothing.
JuxLib::CJuxType ToComparable(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& value);

// -1, 0 or 1 by the integer readings of two values (a one-element list is
// read as its element).
std::int32_t CompareIntegerValues(const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second);
