#include "h/juxequal.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "wytgui/file.h"

namespace JuxLib {

namespace {

// The attributes of an aggregate type.
constexpr const char* kTypeAttributes = "JUX.1.1.1.157";
// GetFile: materialise the content in a file of the kernel's choosing.
constexpr std::uint32_t kFileMode = 3;

CJuxValueArray AsList(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

// Lists of equal counts whose elements are pairwise deeply equal.
bool ElementsEqual(const CJuxValueArray& first, const CJuxValueArray& second,
                   const CJuxTransaction& transaction) {
  if (first.GetCount() != second.GetCount()) return false;
  for (std::uint32_t i = 0; i < first.GetCount(); ++i) {
    if (!KernelValuesEqual(first[i], second[i], transaction)) return false;
  }
  return true;
}

// A list and a scalar: equal when the list holds exactly that one value.
bool ListOfOneEquals(const CJuxValue& list, const CJuxValue& scalar,
                     const CJuxTransaction& transaction) {
  CJuxValueArray elements = AsList(list);
  return elements.GetCount() == 1 && KernelValuesEqual(elements[0], scalar, transaction);
}

}  // namespace

bool KernelValuesEqual(const CJuxValue& first, const CJuxValue& second,
                       const CJuxTransaction& transaction) {
  if (FAILED(first.GetResult()) != FAILED(second.GetResult())) return false;
  CJuxType type = first.GetType();
  CJuxType secondType = second.GetType();
  if (type != secondType) {
    bool firstIsList = IsListType(type);
    bool secondIsList = IsListType(secondType);
    if (!firstIsList && !secondIsList) return false;
    if (!firstIsList) return ListOfOneEquals(second, first, transaction);
    if (!secondIsList) return ListOfOneEquals(first, second, transaction);
  }
  switch (type) {
    case CJuxType::EMPTY:
    case CJuxType::STRING:
    case CJuxType::INTEGER:
    case CJuxType::BOOLEAN:
    case CJuxType::ENUM:
    case CJuxType::FLOAT:
    case CJuxType::DATETIME:
    case CJuxType::INTERFACE: return first == second;
    case CJuxType::OBJECT:
      return ObjectsEqual(CJuxObject::FromValue(first), CJuxObject::FromValue(second), transaction);
    case CJuxType::AGGREGATE:
      return AggregatesEqual(CJuxAggregate::FromValue(first), CJuxAggregate::FromValue(second),
                             transaction);
    case CJuxType::CONTENT:
      return ContentsEqual(CJuxContent::FromValue(first), CJuxContent::FromValue(second),
                           transaction);
    case CJuxType::DICTIONARY:
      return DictionariesEqual(CJuxDictionary::FromValue(first), CJuxDictionary::FromValue(second),
                               transaction);
    default:
      if (!IsListType(type)) return false;
      return first == second || ElementsEqual(AsList(first), AsList(second), transaction);
  }
}

bool ObjectsEqual(const CJuxObject& first, const CJuxObject& second, const CJuxTransaction&) {
  return first == second || first.GetID() == second.GetID();
}

bool AggregatesEqual(const CJuxAggregate& first, const CJuxAggregate& second,
                     const CJuxTransaction& transaction) {
  if (first == second) return true;
  CJuxObject type = first.GetTypeDefinition();
  CJuxObject secondType = second.GetTypeDefinition();
  if (!(type == secondType) && type.GetID() != secondType.GetID()) return false;
  CJuxObject listed = CJuxRuntime::GetObjectA(kTypeAttributes, true);
  CJuxValueArray attributes;
  attributes.Assign(type.GetAttribute(transaction, listed), CJuxType::OBJECT);
  for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
    CJuxObject attribute = CJuxObject::FromValue(attributes[i]);
    if (!KernelValuesEqual(first.GetAttribute(attribute), second.GetAttribute(attribute),
                           transaction)) {
      return false;
    }
  }
  return true;
}

bool ContentsEqual(const CJuxContent& first, const CJuxContent& second,
                   const CJuxTransaction& transaction) {
  if (first == second) return true;
  if (first.GetSize().ToInteger() != second.GetSize().ToInteger()) return false;
  if (!CJuxString::Equals(first.GetHash(), second.GetHash())) return false;
  CJuxValue blank;
  CJuxValue firstFile = first.GetFile(transaction, blank, kFileMode);
  CJuxValue secondFile = second.GetFile(transaction, blank, kFileMode);
  if (FAILED(firstFile.GetResult()) || FAILED(secondFile.GetResult())) return false;
  return WytGuiBase::File::IsEqualContent(WytGuiBase::File(CJuxString::GetChars(firstFile)),
                                          WytGuiBase::File(CJuxString::GetChars(secondFile)), -1);
}

bool DictionariesEqual(const CJuxDictionary& first, const CJuxDictionary& second,
                       const CJuxTransaction& transaction) {
  if (first == second) return true;
  std::uint32_t count = first.GetEntryCount();
  if (count != second.GetEntryCount()) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    WytGuiBase::AnsiStr key = first.GetEntryKey(i);
    if (!KernelValuesEqual(first.GetEntry(key.GetChars()), second.GetEntry(key.GetChars()),
                           transaction)) {
      return false;
    }
  }
  return true;
}

}  // namespace JuxLib
