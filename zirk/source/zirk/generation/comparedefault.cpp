#include "generation/comparedefault.h"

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

std::int32_t Sign(std::int64_t difference) { return (difference > 0) - (difference < 0); }

std::string_view TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? std::string_view(chars) : std::string_view();
}

WytGuiBase::DateTime DateTimeOf(const CJuxValue& value) {
  WytGuiBase::DateTime unpacked;
  JuxLib::CJuxDateTime::Unpack(value, unpacked);
  return unpacked;
}

std::int32_t Quarter(std::int32_t month) { return (month + 2) / 3; }

// The sign of a difference decides; the grouped fields, most significant
// first, stop at the first that differs.
std::int32_t CompareDateTimeGroups(const CJuxValue& first, const CJuxValue& second,
                                   std::int32_t mode) {
  const WytGuiBase::DateTime a = DateTimeOf(first);
  const WytGuiBase::DateTime b = DateTimeOf(second);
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
  const std::int32_t used = mode - GroupingMode::kYear + 1;
  for (std::int32_t i = 0; i < used; ++i) {
    if (fields[i][0] != fields[i][1]) return Sign(fields[i][0] - fields[i][1]);
  }
  return 0;
}

bool GroupsDateTimes(std::int32_t mode) {
  return mode >= GroupingMode::kYear && mode <= GroupingMode::kQuarter;
}

bool NeedsNormalising(CJuxType type) {
  return JuxLib::IsListType(type) || type == CJuxType::OBJECT || type == CJuxType::AGGREGATE ||
         type == CJuxType::CONTENT || type == CJuxType::DICTIONARY;
}

// `value` itself when it is comparable as it is (the common case of a
// normalised column), else its normal form in `holder`.
const CJuxValue& Comparable(const CJuxTransaction& transaction, const CJuxValue& value,
                            CJuxValue& holder, CJuxType& type) {
  // A scalar's kind is its tag's; only lists need the kernel's answer.
  type = value.IsArray() ? value.GetType() : JuxLib::ScalarTypeOfTag(value.GetTag());
  if (!NeedsNormalising(type)) return value;
  holder = value;
  type = ToComparable(transaction, holder);
  return holder;
}

}  // namespace

CJuxType ToComparable(const CJuxTransaction& transaction, CJuxValue& value) {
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
    return value.GetType();
  }
}

std::int32_t CompareIntegerValues(const CJuxValue& first, const CJuxValue& second) {
  const std::int64_t a = JuxLib::CJuxInteger::FromValue(first.Scalar()).ToInteger();
  const std::int64_t b = JuxLib::CJuxInteger::FromValue(second.Scalar()).ToInteger();
  return (a > b) - (a < b);
}

ICompareDefault& ICompareDefault::Get() {
  static ICompareDefault comparer;
  return *LazyStatic(OVTZIRK_LOCK_SITE("ICompareDefault::Get"), [] { return &comparer; });
}

HRESULT ICompareDefault::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_UNEXPECTED;
}

std::int32_t ICompareDefault::CompareValues(const CJuxTransaction& transaction,
                                            const CJuxValue& first, const CJuxValue& second) {
  return Compare(transaction, first, second, GroupingMode::kExact);
}

std::int32_t ICompareDefault::CompareGroups(const CJuxTransaction& transaction,
                                            const CJuxValue& first, const CJuxValue& second,
                                            std::int32_t mode) {
  return Compare(transaction, first, second, mode);
}

std::int32_t ICompareDefault::Compare(const CJuxTransaction& transaction, const CJuxValue& first,
                                      const CJuxValue& second, std::int32_t mode) {
  CJuxValue first_holder;
  CJuxValue second_holder;
  CJuxType type = CJuxType::EMPTY;
  CJuxType other = CJuxType::EMPTY;
  const CJuxValue& a = Comparable(transaction, first, first_holder, type);
  const CJuxValue& b = Comparable(transaction, second, second_holder, other);
  if (type != other) return static_cast<std::int32_t>(type) - static_cast<std::int32_t>(other);
  switch (type) {
    case CJuxType::STRING:
      if (mode == GroupingMode::kInitial) {
        return Sign(WytGuiBase::AnsiStr::NCompare(TextOf(a), TextOf(b), 1, true));
      }
      return WytGuiBase::CompareNatural(TextOf(a), TextOf(b), true, false, false);
    case CJuxType::INTEGER:
    case CJuxType::ENUM: {
      const std::int64_t x = a.ToInteger();
      const std::int64_t y = b.ToInteger();
      return (x > y) - (x < y);
    }
    case CJuxType::BOOLEAN:
      return static_cast<std::int32_t>(a.ToBoolean()) - static_cast<std::int32_t>(b.ToBoolean());
    case CJuxType::FLOAT: {
      const double x = a.ToDouble();
      const double y = b.ToDouble();
      return (x > y) - (x < y);
    }
    case CJuxType::DATETIME:
      if (GroupsDateTimes(mode)) return CompareDateTimeGroups(a, b, mode);
      return WytGuiBase::CompareDateTime(DateTimeOf(a), DateTimeOf(b));
    default:
      return 0;
  }
}
