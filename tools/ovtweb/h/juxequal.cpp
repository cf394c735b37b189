#include "h/juxequal.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "wytgui/file.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace JuxLib {

namespace {

// The attributes of an aggregate type.
constexpr const char* kTypeAttributes = "JUX.1.1.1.157";
// GetFile: materialise the content in a file of the kernel's choosing.
constexpr std::uint32_t kFileMode = 3;

CJuxValueArray AsList(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

// One deep comparison with the dictionary pairs it is inside of.
class DeepEquality {
 public:
  explicit DeepEquality(const CJuxTransaction& transaction) : transaction_(transaction) {}

  bool Values(const CJuxValue& first, const CJuxValue& second);
  bool Aggregates(const CJuxAggregate& first, const CJuxAggregate& second);
  bool Dictionaries(const CJuxDictionary& first, const CJuxDictionary& second);

 private:
  using Pair = std::pair<const void*, const void*>;

  // Open while a pair of dictionaries is compared.
  class Inside {
   public:
    Inside(std::vector<Pair>& open, Pair pair) : open_(open) { open_.push_back(pair); }
    ~Inside() { open_.pop_back(); }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    std::vector<Pair>& open_;
  };

  bool Elements(const CJuxValueArray& first, const CJuxValueArray& second);
  bool ListOfOneEquals(const CJuxValue& list, const CJuxValue& scalar);
  bool Entries(const CJuxDictionary& first, const CJuxDictionary& second);

  const CJuxTransaction& transaction_;
  std::vector<Pair> open_;
};

bool DeepEquality::Values(const CJuxValue& first, const CJuxValue& second) {
  if (FAILED(first.GetResult()) != FAILED(second.GetResult())) return false;
  CJuxType type = first.GetType();
  CJuxType second_type = second.GetType();
  if (type != second_type) {
    bool first_is_list = IsListType(type);
    bool second_is_list = IsListType(second_type);
    if (!first_is_list && !second_is_list) return false;
    if (!first_is_list) return ListOfOneEquals(second, first);
    if (!second_is_list) return ListOfOneEquals(first, second);
  }
  switch (type) {
    case CJuxType::EMPTY:
    case CJuxType::STRING:
    case CJuxType::INTEGER:
    case CJuxType::BOOLEAN:
    case CJuxType::ENUM:
    case CJuxType::FLOAT:
    case CJuxType::DATETIME:
    case CJuxType::INTERFACE:
      return first == second;
    case CJuxType::OBJECT:
      return ObjectsEqual(CJuxObject::FromValue(first), CJuxObject::FromValue(second),
                          transaction_);
    case CJuxType::AGGREGATE:
      return Aggregates(CJuxAggregate::FromValue(first), CJuxAggregate::FromValue(second));
    case CJuxType::CONTENT:
      return ContentsEqual(CJuxContent::FromValue(first), CJuxContent::FromValue(second),
                           transaction_);
    case CJuxType::DICTIONARY:
      return Dictionaries(CJuxDictionary::FromValue(first), CJuxDictionary::FromValue(second));
    default:
      if (!IsListType(type)) return false;
      return first == second || Elements(AsList(first), AsList(second));
  }
}

// Lists of equal counts whose elements are pairwise deeply equal.
bool DeepEquality::Elements(const CJuxValueArray& first, const CJuxValueArray& second) {
  if (first.GetCount() != second.GetCount()) return false;
  for (std::uint32_t i = 0; i < first.GetCount(); ++i) {
    if (!Values(first[i], second[i])) return false;
  }
  return true;
}

// A list and a scalar: equal when the list holds exactly that one value.
bool DeepEquality::ListOfOneEquals(const CJuxValue& list, const CJuxValue& scalar) {
  CJuxValueArray elements = AsList(list);
  return elements.GetCount() == 1 && Values(elements[0], scalar);
}

bool DeepEquality::Aggregates(const CJuxAggregate& first, const CJuxAggregate& second) {
  if (first == second) return true;
  CJuxObject type = first.GetTypeDefinition();
  CJuxObject second_type = second.GetTypeDefinition();
  if (!(type == second_type) && type.GetID() != second_type.GetID()) return false;
  CJuxObject listed = CJuxRuntime::GetObjectA(kTypeAttributes, true);
  CJuxValueArray attributes;
  DropResult("taking the list into attributes",
             attributes.Assign(type.GetAttribute(transaction_, listed), CJuxType::OBJECT));
  for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
    CJuxObject attribute = CJuxObject::FromValue(attributes[i]);
    if (!Values(first.GetAttribute(attribute), second.GetAttribute(attribute))) return false;
  }
  return true;
}

bool DeepEquality::Dictionaries(const CJuxDictionary& first, const CJuxDictionary& second) {
  if (first == second) return true;
  const Pair pair{first.GetPointer(), second.GetPointer()};
  if (std::find(open_.begin(), open_.end(), pair) != open_.end()) return true;
  Inside inside(open_, pair);
  return Entries(first, second);
}

bool DeepEquality::Entries(const CJuxDictionary& first, const CJuxDictionary& second) {
  std::uint32_t count = first.GetEntryCount();
  if (count != second.GetEntryCount()) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    WytGuiBase::AnsiStr key = first.GetEntryKey(i);
    if (!Values(first.GetEntry(key.GetChars()), second.GetEntry(key.GetChars()))) return false;
  }
  return true;
}

}  // namespace

bool KernelValuesEqual(const CJuxValue& first, const CJuxValue& second,
                       const CJuxTransaction& transaction) {
  return DeepEquality(transaction).Values(first, second);
}

bool ObjectsEqual(const CJuxObject& first, const CJuxObject& second, const CJuxTransaction&) {
  return first == second || first.GetID() == second.GetID();
}

bool AggregatesEqual(const CJuxAggregate& first, const CJuxAggregate& second,
                     const CJuxTransaction& transaction) {
  return DeepEquality(transaction).Aggregates(first, second);
}

bool ContentsEqual(const CJuxContent& first, const CJuxContent& second,
                   const CJuxTransaction& transaction) {
  if (first == second) return true;
  if (first.GetSize().ToInteger() != second.GetSize().ToInteger()) return false;
  if (!CJuxString::Equals(first.GetHash(), second.GetHash())) return false;
  CJuxValue blank;
  CJuxValue first_file = first.GetFile(transaction, blank, kFileMode);
  CJuxValue second_file = second.GetFile(transaction, blank, kFileMode);
  if (FAILED(first_file.GetResult()) || FAILED(second_file.GetResult())) return false;
  return WytGuiBase::File::IsEqualContent(WytGuiBase::File(CJuxString::GetChars(first_file)),
                                          WytGuiBase::File(CJuxString::GetChars(second_file)), -1);
}

bool DictionariesEqual(const CJuxDictionary& first, const CJuxDictionary& second,
                       const CJuxTransaction& transaction) {
  return DeepEquality(transaction).Dictionaries(first, second);
}

}  // namespace JuxLib
