#include "generation/pipeline/pagelists.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

Page* PageAt(AppView& view, std::int64_t index) {
  if (index < 0) return nullptr;
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    if (index-- == 0) return node->element;
  }
  return nullptr;
}

bool ListHolds(const CJuxValueArray& list, std::int64_t number) {
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list[i].ToInteger() == number) return true;
  }
  return false;
}

bool HoldsObject(const CJuxValueArray& list, const CJuxValue& object) {
  const std::int64_t id = JuxLib::CJuxObject::FromValue(object).GetID();
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (JuxLib::CJuxObject::FromValue(list[i]).GetID() == id) return true;
  }
  return false;
}
