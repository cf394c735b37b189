/*
 * Stores an aggregate's fields as a list of id and value pairs, searched from the front, and links
 * the record to the value word through KernelValueRecord. An id occurs at most once, because
 * setting a field again replaces its list.
 */
#include "juxlib/aggregateimp.h"

#include "h/juxvaluearray.h"

#include <new>

namespace JuxLib {

JuxAggregateImp* JuxAggregateImp::New(ObjectId type) {
  return new (std::nothrow) JuxAggregateImp{1, type, {}};
}

// The pointer leads into `fields`: adding a field may move the elements and leave it dangling.
const CJuxValue* JuxAggregateImp::Find(ObjectId attribute) const {
  for (const auto& [field, list] : fields) {
    if (field == attribute) return &list;
  }
  return nullptr;
}

// Replacing keeps the position: setting A, B and then A again leaves the order A, B. Sharing is
// not checked here, so the caller must hold an unshared record.
void JuxAggregateImp::Set(ObjectId attribute, CJuxValue list) {
  for (auto& [field, values] : fields) {
    if (field == attribute) {
      values = std::move(list);
      return;
    }
  }
  fields.emplace_back(attribute, std::move(list));
}

namespace {
using AggregateRecord = KernelValueRecord<CJuxAggregate, JuxTag::kAggregate, JuxAggregateImp>;
}  // namespace

CJuxAggregate AdoptAggregate(JuxAggregateImp* imp) { return AggregateRecord::Adopt(imp); }

JuxAggregateImp* GetAggregateImp(const CJuxValue& value) { return AggregateRecord::Get(value); }

CJuxValue GetAggregateField(const CJuxValue& aggregate, ObjectId attribute) {
  const CJuxValue* list = FindAggregateField(aggregate, attribute);
  return list != nullptr ? *list : CJuxValueArray();
}

const CJuxValue* FindAggregateField(const CJuxValue& aggregate, ObjectId attribute) {
  const JuxAggregateImp* imp = GetAggregateImp(aggregate);
  return imp != nullptr ? imp->Find(attribute) : nullptr;
}

}  // namespace JuxLib
