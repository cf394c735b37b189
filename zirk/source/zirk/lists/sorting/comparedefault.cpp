/*
 * Orders two kernel values by reducing each to a plain kind and then comparing small keys read
 * from them. Compare does this for a single pair. A sort can instead normalise its cells once with
 * ToComparable, build keys with MakeComparableKey and call CompareComparableKeys for each pair.
 * Both routes end in the same key comparison, so a change of order made there reaches single
 * comparisons and sorts alike.
 */
#include "lists/sorting/comparedefault.h"

#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "wytgui/ansistr.h"
#include "wytgui/datetime.h"
#include "wytgui/textmatch.h"

#include <string_view>

using JuxLib::CJuxTransaction;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;

namespace {

// Each comparison yields 0 or 1, so -12 gives 0 - 1 = -1 and 0 gives 0.
std::int32_t Sign(std::int64_t difference) { return (difference > 0) - (difference < 0); }

std::string_view TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  // A value without characters reads as an empty text, so the comparisons never receive a null
  // pointer to measure.
  return chars != nullptr ? std::string_view(chars) : std::string_view();
}

WytGuiBase::DateTime DateTimeOf(const CJuxValue& value) {
  WytGuiBase::DateTime unpacked;
  JuxLib::CJuxDateTime::Unpack(value, unpacked);
  return unpacked;
}

// Integer division maps months 1 to 12 onto 1 to 4: March gives 5 / 3 = 1 and April 6 / 3 = 2.
std::int32_t Quarter(std::int32_t month) { return (month + 2) / 3; }

// The sign of a difference decides; the grouped fields, most significant
// first, stop at the first that differs.
std::int32_t CompareDateTimeGroups(const CJuxValue& first, const CJuxValue& second,
                                   std::int32_t mode) {
  const WytGuiBase::DateTime a = DateTimeOf(first);
  const WytGuiBase::DateTime b = DateTimeOf(second);
  // The year compared is the one the week belongs to, not the date's own. 30 December 2024 lies in
  // week 1 of 2025, so it must sort after 29 December, in week 52 of 2024; the calendar year would
  // put it first.
  if (mode == GroupingMode::kWeek) {
    int week_a = 0;
    int year_a = 0;
    int week_b = 0;
    int year_b = 0;
    WytGuiBase::GetWeekInYear(a, week_a, year_a);
    WytGuiBase::GetWeekInYear(b, week_b, year_b);
    return year_a != year_b ? Sign(year_a - year_b) : Sign(week_a - week_b);
  }
  if (mode == GroupingMode::kQuarter) {
    return a.year != b.year ? Sign(a.year - b.year) : Sign(Quarter(a.month) - Quarter(b.month));
  }
  const std::int32_t fields[][2] = {
      {a.year, b.year}, {a.month, b.month}, {a.day, b.day}, {a.hour, b.hour}};
  // The mode numbers count the fields: 201 uses one, 204 all four. Weeks and quarters have to
  // return before this line, because 205 would already ask for a fifth row of the table.
  const std::int32_t used = mode - GroupingMode::kYear + 1;
  for (std::int32_t i = 0; i < used; ++i) {
    if (fields[i][0] != fields[i][1]) return Sign(fields[i][0] - fields[i][1]);
  }
  return 0;
}

bool GroupsDateTimes(std::int32_t mode) {
  // Relies on the six date-time modes being numbered without a gap. Modes outside the range, such
  // as 1, 100 or 777, leave date-times to the exact comparison.
  return mode >= GroupingMode::kYear && mode <= GroupingMode::kQuarter;
}

// These are the kinds KeyOf has no reading for. The list must match the cases ToComparable
// rewrites: a kind named only there would be keyed as it stands and tie with all others of its
// kind.
bool NeedsNormalising(CJuxType type) {
  return JuxLib::IsListType(type) || type == CJuxType::OBJECT || type == CJuxType::AGGREGATE ||
         type == CJuxType::CONTENT || type == CJuxType::DICTIONARY;
}

// A scalar's kind is its tag's; only lists need the kernel's answer.
CJuxType TypeAsIs(const CJuxValue& value) {
  return value.IsArray() ? value.GetType() : JuxLib::ScalarTypeOfTag(value.GetTag());
}

// `value` itself when it is comparable as it is (the common case of a
// normalised column), else its normal form in `holder`.
const CJuxValue& Comparable(const CJuxTransaction& transaction, const CJuxValue& value,
                            CJuxValue& holder, CJuxType& type) {
  type = TypeAsIs(value);
  if (!NeedsNormalising(type)) return value;
  // ToComparable rewrites its argument, so the caller's constant value is copied first. The
  // reference returned then points into `holder`, which has to live as long as the result is used.
  holder = value;
  type = ToComparable(transaction, holder);
  return holder;
}

// What the order reads of a comparable `value` of kind `type`, once.
ComparableKey KeyOf(const CJuxValue& value, CJuxType type) {
  // The key starts with integer 0 and length 0. Kinds without a case below keep these, which is
  // enough because CompareComparableKeys treats two of them as equal.
  ComparableKey key;
  key.type = type;
  switch (type) {
    case CJuxType::STRING: {
      // A kernel text's length fits 32 bits.
      const std::string_view text = TextOf(value);
      key.text = text.data();
      key.length = static_cast<std::uint32_t>(text.size());
      break;
    }
    case CJuxType::INTEGER:
    case CJuxType::ENUM:
      key.integer = value.ToInteger();
      break;
    case CJuxType::BOOLEAN:
      // Stored as 0 or 1 so that booleans share the integer comparison, with false first.
      key.integer = value.ToBoolean() ? 1 : 0;
      break;
    case CJuxType::FLOAT:
      key.number = value.ToDouble();
      break;
    case CJuxType::DATETIME:
      // Only the address is kept, so the date-time is unpacked again at each comparison.
      key.value = &value;
      break;
    default:
      break;
  }
  return key;
}

}  // namespace

CJuxType ToComparable(const CJuxTransaction& transaction, CJuxValue& value) {
  // Only lists go round again, since a first element may itself be a list or an object: a list
  // holding one object becomes the object, then its name. An empty list becomes an unset value.
  for (;;) {
    const CJuxType type = value.GetType();
    if (JuxLib::IsListType(type)) {
      const CJuxValue first = JuxLib::CJuxValueArray::GetData(value)[0];
      value = value.GetValueCount() > 0 ? first : CJuxValue();
      continue;
    }
    switch (type) {
      case CJuxType::OBJECT:
        value = JuxLib::CJuxObject::FromValue(value).GetName(transaction);
        break;
      case CJuxType::AGGREGATE:
        value = JuxLib::CJuxAggregate::FromValue(value).GetTypeDefinition().GetName(transaction);
        break;
      case CJuxType::CONTENT:
        value = JuxLib::CJuxContent::FromValue(value).GetSize();
        break;
      case CJuxType::DICTIONARY:
        value = JuxLib::CJuxInteger::FromInt64(
            JuxLib::CJuxDictionary::FromValue(value).GetEntryCount());
        break;
      default:
        return type;
    }
    // The kind is read from the new value, so the caller learns what it really holds, not what the
    // branch was expected to give.
    return value.GetType();
  }
}

std::int32_t CompareIntegerValues(const CJuxValue& first, const CJuxValue& second) {
  const std::int64_t a = JuxLib::CJuxInteger::FromValue(first.Scalar()).ToInteger();
  const std::int64_t b = JuxLib::CJuxInteger::FromValue(second.Scalar()).ToInteger();
  // Two comparisons replace a subtraction, which could overflow 64 bits for values far apart and
  // turn the sign round.
  return (a > b) - (a < b);
}

ICompareDefault& ICompareDefault::Get() {
  static ICompareDefault comparer;
  return *LazyStatic(OVTZIRK_LOCK_SITE("ICompareDefault::Get"), [] { return &comparer; });
}

HRESULT ICompareDefault::QueryInterface(REFIID, void** object) {
  // The caller's pointer is cleared although no interface is handed out, so it cannot keep an old
  // value after the refusal.
  if (object != nullptr) *object = nullptr;
  return E_UNEXPECTED;
}

std::int32_t ICompareDefault::CompareValues(const CJuxTransaction& transaction,
                                            const CJuxValue& first, const CJuxValue& second) {
  // Mode 1 matches none of the grouping branches, so texts take natural order and date-times count
  // to the second.
  return Compare(transaction, first, second, GroupingMode::kExact);
}

std::int32_t ICompareDefault::CompareGroups(const CJuxTransaction& transaction,
                                            const CJuxValue& first, const CJuxValue& second,
                                            std::int32_t mode) {
  return Compare(transaction, first, second, mode);
}

std::int32_t ICompareDefault::Compare(const CJuxTransaction& transaction, const CJuxValue& first,
                                      const CJuxValue& second, std::int32_t mode) {
  // The keys built below may point into these holders, so both must stay alive until the
  // comparison has returned.
  CJuxValue first_holder;
  CJuxValue second_holder;
  CJuxType type = CJuxType::EMPTY;
  CJuxType other = CJuxType::EMPTY;
  const CJuxValue& a = Comparable(transaction, first, first_holder, type);
  const CJuxValue& b = Comparable(transaction, second, second_holder, other);
  // The result is a difference of type codes and may lie outside -1 to 1; callers should read only
  // its sign.
  if (type != other) return static_cast<std::int32_t>(type) - static_cast<std::int32_t>(other);
  return CompareComparableKeys(KeyOf(a, type), KeyOf(b, other), mode);
}

bool MakeComparableKey(const CJuxValue& value, ComparableKey& key) {
  const CJuxType type = TypeAsIs(value);
  // A list or an object is refused here without touching `key`. Once ToComparable has replaced it
  // by, say, its name, the same call succeeds.
  if (NeedsNormalising(type)) return false;
  key = KeyOf(value, type);
  return true;
}

std::int32_t CompareComparableKeys(const ComparableKey& first, const ComparableKey& second,
                                   std::int32_t mode) {
  // This test must come first: the keys hold a union, and past this point both are read through
  // the member that the shared type selects.
  if (first.type != second.type) {
    return static_cast<std::int32_t>(first.type) - static_cast<std::int32_t>(second.type);
  }
  switch (first.type) {
    case CJuxType::STRING:
      // Only the first character is compared, so "apple" and "avocado" tie while "apple" precedes
      // "banana". The other modes, date-time ones included, give texts their natural order.
      if (mode == GroupingMode::kInitial) {
        return Sign(WytGuiBase::AnsiStr::NCompare(first.Text(), second.Text(), 1, true));
      }
      return WytGuiBase::CompareNatural(first.Text(), second.Text(), true, false, false);
    case CJuxType::INTEGER:
    case CJuxType::ENUM:
    case CJuxType::BOOLEAN:
      return (first.integer > second.integer) - (first.integer < second.integer);
    case CJuxType::FLOAT:
      return (first.number > second.number) - (first.number < second.number);
    case CJuxType::DATETIME:
      if (GroupsDateTimes(mode)) return CompareDateTimeGroups(*first.value, *second.value, mode);
      return WytGuiBase::CompareDateTime(DateTimeOf(*first.value), DateTimeOf(*second.value));
    default:
      // Two unset values end here and tie.
      return 0;
  }
}
