/*
 * Pins a value's counted blocks depth first, what is held before its holder. PinValue chooses by
 * tag and passes lists and aggregates to PinHolder, which calls PinValue for each held value, so
 * the two recurse into each other down to the plain values.
 */
#include "juxlib/valuepin.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/objectimp.h"
#include "wytgui/refcount.h"

#include <ranges>
#include <span>

namespace JuxLib {
namespace {

// Pins a list or aggregate after what it holds, and only when all of that
// is pinned or plain.
template <typename Values>
bool PinHolder(void* block, const Values& values) {
  // A holder is pinned last, so a pinned one needs no second walk.
  if (WytGuiBase::IsPinned(block)) return true;
  bool all = true;
  // PinValue stands left of && so that it runs for every value, even after one has answered false.
  for (const CJuxValue& value : values) all = PinValue(value) && all;
  if (all) WytGuiBase::PinReference(block);
  return all;
}

}  // namespace

bool PinValue(const CJuxValue& value) {
  if (!value.OwnsReference() || value.IsNullReference()) return true;
  void* block = value.GetPointer();
  switch (value.GetTag()) {
    case JuxTag::kString:
    case JuxTag::kInteger:
    case JuxTag::kFloat:
    case JuxTag::kDateTime:
    case JuxTag::kEnum:
      WytGuiBase::PinReference(block);
      return true;
    case JuxTag::kObject:
      if (JuxObjectImp* imp = GetObjectImp(value)) WytGuiBase::PinReference(imp);
      return true;
    case JuxTag::kArray:
      return PinHolder(block, std::span(CJuxValueArray::GetData(value), value.GetValueCount()));
    case JuxTag::kAggregate:
      return PinHolder(block, std::views::values(static_cast<JuxAggregateImp*>(block)->fields));
    default:
      return false;
  }
}

}  // namespace JuxLib
