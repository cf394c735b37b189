#include "juxlib/valuepin.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "wytgui/refcount.h"

namespace JuxLib {

void PinValue(const CJuxValue& value) {
  if (!value.OwnsReference() || value.IsNullReference()) return;
  void* block = value.GetPointer();
  switch (value.GetTag()) {
    case JuxTag::kString:
    case JuxTag::kInteger:
    case JuxTag::kFloat:
    case JuxTag::kDateTime:
    case JuxTag::kEnum:
      WytGuiBase::PinReference(block);
      break;
    case JuxTag::kArray: {
      if (WytGuiBase::IsPinned(block)) break;
      WytGuiBase::PinReference(block);
      const CJuxValue* elements = CJuxValueArray::GetData(value);
      for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) PinValue(elements[i]);
      break;
    }
    case JuxTag::kAggregate: {
      if (WytGuiBase::IsPinned(block)) break;
      WytGuiBase::PinReference(block);
      for (const auto& field : static_cast<const JuxAggregateImp*>(block)->fields) {
        PinValue(field.second);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace JuxLib
