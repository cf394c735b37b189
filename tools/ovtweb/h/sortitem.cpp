#include "h/sortitem.h"

#include "h/droppedresult.h"
#include "juxlib/valueconvert.h"

namespace JuxTools {

using JuxLib::GetListElement;

int JuxSortItemIndex::Compare(const JuxSortItem& other) const {
  std::int64_t mine = value_.ToInteger();
  std::int64_t theirs = static_cast<const JuxSortItemIndex&>(other).value_.ToInteger();
  return mine == theirs ? 0 : mine > theirs ? 1 : -1;
}

JuxSortItem* JuxSortIndex::CreateItem(void* element) { return new JuxSortItemIndex(element); }

void JuxSortIndex::DestroyItem(JuxSortItem* item) { delete item; }

HRESULT JuxSortIndex::Init(const CJuxValue& keys, const CJuxValue& values) {
  const std::uint32_t count = values.GetValueCount();
  if (keys.GetValueCount() != count) return E_INVALIDARG;
  entries_.clear();
  entries_.reserve(count);
  Elements().clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    entries_.push_back({GetListElement(keys, i), GetListElement(values, i)});
    Elements().push_back(&entries_.back());
  }
  return S_OK;
}

CJuxValueArray JuxSortIndex::GetSorted() const {
  CJuxValueArray sorted;
  for (const void* element : Elements())
    DropResult("appending to sorted", sorted.Append(static_cast<const Entry*>(element)->value));
  return sorted;
}

void JuxSortIndex::PrepareItem(JuxSortItem& item, void* element) const {
  if (CJuxValue* key = item.GetKey()) *key = static_cast<const Entry*>(element)->key;
}

}  // namespace JuxTools
