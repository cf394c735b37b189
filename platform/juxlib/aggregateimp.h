// The implementation record of an aggregate: its type and its fields, each a
// value list, in the order they were first set. Values holding an aggregate
// share the record; a holder that changes a shared record copies it first.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <utility>
#include <vector>

namespace JuxLib {

struct JuxAggregateImp {
  std::int32_t refs;  // first: the counted-block rule
  ObjectId type;
  std::vector<std::pair<ObjectId, CJuxValue>> fields;

  // A record with count 1; null when out of memory.
  static JuxAggregateImp* New(ObjectId type);
  // The list of `attribute`; null when the field was never set.
  const CJuxValue* Find(ObjectId attribute) const;
  // Sets the field's list (an empty list keeps the field, without values).
  void Set(ObjectId attribute, CJuxValue list);
};

// The aggregate value taking over the caller's reference to `imp`.
CJuxAggregate AdoptAggregate(JuxAggregateImp* imp);
// The record an aggregate value holds (scalar); null for other values.
JuxAggregateImp* GetAggregateImp(const CJuxValue& value);
// The field's list, or the empty list.
CJuxValue GetAggregateField(const CJuxValue& aggregate, ObjectId attribute);
// The field's list in place, for a read that keeps no copy; null when the
// value is no aggregate or the field was never set.
const CJuxValue* FindAggregateField(const CJuxValue& aggregate, ObjectId attribute);

}  // namespace JuxLib
