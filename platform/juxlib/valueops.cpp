// The heavy value operations the value word leaves to the kernel: type
// codes, the scalar view, typed assignment and the kernel's equality.
#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/objectimp.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace JuxLib {
namespace {

CJuxType ScalarType(const CJuxValue& value) {
  return value.IsNullReference() ? CJuxType::EMPTY : ScalarTypeOfTag(value.GetTag());
}

// Assigns the converted value to a typed wrapper.
template <class Typed>
HRESULT AssignAs(Typed& target, CJuxType type, const CJuxValue& value) {
  CJuxValue converted;
  const HRESULT result = ConvertValue(type, value, converted);
  static_cast<CJuxValue&>(target) = std::move(converted);
  return result;
}

// A handle of the wanted kind converts to itself: it is shared without the
// conversion's look into lists and texts, the common case of the handles.
template <class Typed>
HRESULT AssignHandle(Typed& target, JuxTag tag, CJuxType type, const CJuxValue& value) {
  if (value.GetTag() == tag && !value.IsNullReference()) {
    static_cast<CJuxValue&>(target) = value;
    return S_OK;
  }
  return AssignAs(target, type, value);
}

// One comparison by the kernel's equality. A dictionary is changed in place
// by all its holders and so may hold itself; every cycle of values passes
// through one. A pair of dictionaries met again while it is being compared
// counts as equal (coinductive equality): cycles of the same shape are
// equal, and the comparison ends.
class KernelEquality {
 public:
  bool Values(const CJuxValue& a, const CJuxValue& b);
  bool Lists(const CJuxValue& a, const CJuxValue& b);
  bool Aggregates(const JuxAggregateImp* left, const JuxAggregateImp* right);
  bool Dictionaries(const JuxDictionaryImp* left, const JuxDictionaryImp* right);

 private:
  bool Fields(const JuxAggregateImp* from, const JuxAggregateImp* other);
  bool Entries(const JuxDictionaryImp* left, const JuxDictionaryImp* right);

  std::vector<std::pair<const JuxDictionaryImp*, const JuxDictionaryImp*>> open_;
};

bool KernelEquality::Values(const CJuxValue& a, const CJuxValue& b) {
  if (a.IsArray() || b.IsArray()) return a.IsArray() && b.IsArray() && Lists(a, b);
  const HRESULT left = a.GetResult();
  const HRESULT right = b.GetResult();
  if (FAILED(left) || FAILED(right)) return left == right;
  if (a.GetTag() != b.GetTag()) return false;
  switch (a.GetTag()) {
    case JuxTag::kString:
      return CJuxString::Equals(a, b);
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return a.ToInteger() == b.ToInteger();
    case JuxTag::kFloat:
      return ReadFloat(a) == ReadFloat(b);
    case JuxTag::kBoolean:
      return a.ToBoolean() == b.ToBoolean();
    case JuxTag::kDateTime:
      return a.GetPackedDateTime() == b.GetPackedDateTime();
    case JuxTag::kObject:
      return static_cast<const CJuxObject&>(a) == static_cast<const CJuxObject&>(b);
    case JuxTag::kAggregate:
      return Aggregates(GetAggregateImp(a), GetAggregateImp(b));
    case JuxTag::kDictionary:
      return Dictionaries(GetDictionaryImp(a), GetDictionaryImp(b));
    case JuxTag::kContent:
      return static_cast<const CJuxContent&>(a) == static_cast<const CJuxContent&>(b);
    default:
      return a.GetWord() == b.GetWord();
  }
}

bool KernelEquality::Lists(const CJuxValue& a, const CJuxValue& b) {
  const std::uint32_t count = a.GetValueCount();
  if (count != b.GetValueCount()) return false;
  const CJuxValue* left = CJuxValueArray::GetData(a);
  const CJuxValue* right = CJuxValueArray::GetData(b);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!Values(left[i], right[i])) return false;
  }
  return true;
}

bool KernelEquality::Aggregates(const JuxAggregateImp* left, const JuxAggregateImp* right) {
  if (left == nullptr || right == nullptr) return false;
  if (left == right) return true;
  return left->type == right->type && Fields(left, right) && Fields(right, left);
}

// Every field of `from` holds the same list in `other`.
bool KernelEquality::Fields(const JuxAggregateImp* from, const JuxAggregateImp* other) {
  for (const auto& [field, list] : from->fields) {
    const CJuxValue* match = other->Find(field);
    if (!Lists(list, match != nullptr ? *match : CJuxValueArray())) return false;
  }
  return true;
}

bool KernelEquality::Dictionaries(const JuxDictionaryImp* left, const JuxDictionaryImp* right) {
  if (left == nullptr || right == nullptr) return false;
  if (left == right) return true;
  const std::pair pair{left, right};
  if (std::find(open_.begin(), open_.end(), pair) != open_.end()) return true;
  open_.push_back(pair);
  const bool equal = Entries(left, right);
  open_.pop_back();
  return equal;
}

bool KernelEquality::Entries(const JuxDictionaryImp* left, const JuxDictionaryImp* right) {
  if (left->entries.size() != right->entries.size()) return false;
  for (const DictionaryEntry& entry : left->entries) {
    const DictionaryEntry* match = right->Find(entry.key);
    if (match == nullptr || !Lists(entry.list, match->list)) return false;
  }
  return true;
}

}  // namespace

CJuxType CJuxValue::GetType() const {
  if (!IsArray()) return ScalarType(*this);
  const std::uint32_t count = GetValueCount();
  if (count == 0) return CJuxType::VALUEARRAY;
  const CJuxValue* data = CJuxValueArray::GetData(*this);
  const CJuxType first = ScalarType(data[0]);
  for (std::uint32_t i = 1; i < count; ++i) {
    if (ScalarType(data[i]) != first) return CJuxType::VALUEARRAY;
  }
  if (first == CJuxType::EMPTY) return CJuxType::VALUEARRAY;
  return static_cast<CJuxType>(static_cast<int>(first) + static_cast<int>(CJuxType::VALUEARRAY));
}

const CJuxValue& CJuxValue::GetScalarEx() const {
  static const CJuxValue kBlank;
  if (!IsArray()) return *this;
  return GetValueCount() == 1 ? CJuxValueArray::GetData(*this)[0] : kBlank;
}

bool operator==(const CJuxValue& a, const CJuxValue& b) { return KernelEquality().Values(a, b); }

bool operator==(const CJuxObject& a, const CJuxObject& b) {
  const auto left = JuxLib::Store::KeyOf(a);
  const auto right = JuxLib::Store::KeyOf(b);
  return left && right && *left == *right;
}

bool operator==(const CJuxAggregate& a, const CJuxAggregate& b) {
  return KernelEquality().Aggregates(GetAggregateImp(a), GetAggregateImp(b));
}

bool operator==(const CJuxDictionary& a, const CJuxDictionary& b) {
  return KernelEquality().Dictionaries(GetDictionaryImp(a), GetDictionaryImp(b));
}

bool operator==(const CJuxContent& a, const CJuxContent& b) {
  const JuxContentImp* left = GetContentImp(a);
  const JuxContentImp* right = GetContentImp(b);
  return left != nullptr && right != nullptr && ContentsEqual(*left, *right);
}

HRESULT CJuxString::Assign(const CJuxValue& value) {
  return AssignAs(*this, CJuxType::STRING, value);
}
HRESULT CJuxInteger::Assign(const CJuxValue& value) {
  return AssignAs(*this, CJuxType::INTEGER, value);
}
HRESULT CJuxEnum::Assign(const CJuxValue& value) { return AssignAs(*this, CJuxType::ENUM, value); }
HRESULT CJuxBoolean::Assign(const CJuxValue& value) {
  return AssignAs(*this, CJuxType::BOOLEAN, value);
}
HRESULT CJuxFloat::Assign(const CJuxValue& value) {
  return AssignAs(*this, CJuxType::FLOAT, value);
}
HRESULT CJuxDateTime::Assign(const CJuxValue& value) {
  return AssignAs(*this, CJuxType::DATETIME, value);
}
HRESULT CJuxObject::Assign(const CJuxValue& value) {
  return AssignHandle(*this, JuxTag::kObject, CJuxType::OBJECT, value);
}
HRESULT CJuxAggregate::Assign(const CJuxValue& value) {
  return AssignHandle(*this, JuxTag::kAggregate, CJuxType::AGGREGATE, value);
}
HRESULT CJuxDictionary::Assign(const CJuxValue& value) {
  return AssignHandle(*this, JuxTag::kDictionary, CJuxType::DICTIONARY, value);
}
HRESULT CJuxContent::Assign(const CJuxValue& value) {
  return AssignAs(*this, CJuxType::CONTENT, value);
}

}  // namespace JuxLib
