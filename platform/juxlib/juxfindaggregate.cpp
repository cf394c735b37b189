/*
 * Searches a list from the front with a comparison passed in as a function. FindElement fetches
 * the searched aggregate once and tries each element; the two public functions differ only in
 * giving it Matches or IsSameAggregate.
 */
#include "juxlib/juxfindaggregate.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"

#include <algorithm>

namespace JuxLib {
namespace {

bool Matches(const JuxAggregateImp& wanted, const CJuxValue& element) {
  const JuxAggregateImp* candidate = GetAggregateImp(element);
  // An element that is itself a list never matches.
  if (candidate == nullptr || element.IsArray() || candidate->type != wanted.type) return false;
  return std::all_of(wanted.fields.begin(), wanted.fields.end(), [&](const auto& field) {
    return GetAggregateField(element, field.first) == field.second;
  });
}

// Matches shows that every wanted field is equal in the candidate, and the equal count then rules
// out extra ones: key and kind wanted against key, kind and text is 2 against 3 and fails.
bool IsSameAggregate(const JuxAggregateImp& wanted, const CJuxValue& element) {
  const JuxAggregateImp* candidate = GetAggregateImp(element);
  return candidate != nullptr && !element.IsArray() && Matches(wanted, element) &&
         candidate->fields.size() == wanted.fields.size();
}

template <class Test>
std::int32_t FindElement(const CJuxValue& list, const CJuxValue& aggregate, Test test) {
  const JuxAggregateImp* wanted = GetAggregateImp(aggregate);
  if (wanted == nullptr) return -1;
  const CJuxValue* elements = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0, count = list.GetValueCount(); i < count; ++i) {
    if (test(*wanted, elements[i])) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace

std::int32_t JuxFindAggregate(const CJuxValue& list, const CJuxValue& aggregate,
                              const CJuxTransaction&) {
  return FindElement(list, aggregate, Matches);
}

std::int32_t JuxFindAggregate2(const CJuxTransaction&, const CJuxValue& list,
                               const CJuxValue& aggregate) {
  return FindElement(list, aggregate, IsSameAggregate);
}

}  // namespace JuxLib
