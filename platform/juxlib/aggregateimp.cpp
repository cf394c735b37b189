#include "juxlib/aggregateimp.h"

#include "h/juxvaluearray.h"
#include "wytgui/refcount.h"

#include <new>

namespace JuxLib {

JuxAggregateImp* JuxAggregateImp::New(ObjectId type) {
  return new (std::nothrow) JuxAggregateImp{1, type, {}};
}

const CJuxValue* JuxAggregateImp::Find(ObjectId attribute) const {
  for (const auto& [field, list] : fields) {
    if (field == attribute) return &list;
  }
  return nullptr;
}

void JuxAggregateImp::Set(ObjectId attribute, CJuxValue list) {
  for (auto& [field, values] : fields) {
    if (field == attribute) {
      values = std::move(list);
      return;
    }
  }
  fields.emplace_back(attribute, std::move(list));
}

void JuxAggregateEx::Link(JuxAggregateImp* imp) {
  if (imp != nullptr) WytGuiBase::LinkReference(imp);
}

void JuxAggregateEx::Unlink(JuxAggregateImp* imp) {
  if (imp != nullptr && WytGuiBase::UnlinkReference(imp)) delete imp;
}

CJuxAggregate AdoptAggregate(JuxAggregateImp* imp) {
  CJuxAggregate aggregate;
  if (imp == nullptr) return aggregate;
  aggregate.SetCountedPointer(JuxTag::kAggregate, imp);
  JuxAggregateEx::Unlink(imp);
  return aggregate;
}

JuxAggregateImp* GetAggregateImp(const CJuxValue& value) {
  const CJuxValue& scalar = value.IsArray() ? value.GetScalarEx() : value;
  if (scalar.GetTag() != JuxTag::kAggregate || !scalar.OwnsReference()) return nullptr;
  return static_cast<JuxAggregateImp*>(scalar.GetPointer());
}

CJuxValue GetAggregateField(const CJuxValue& aggregate, ObjectId attribute) {
  const JuxAggregateImp* imp = GetAggregateImp(aggregate);
  const CJuxValue* list = imp != nullptr ? imp->Find(attribute) : nullptr;
  return list != nullptr ? *list : CJuxValueArray();
}

}  // namespace JuxLib
