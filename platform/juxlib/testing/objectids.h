// Test support: the ids of the objects a list holds, to compare a kernel
// list with the objects a test expects, in order.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/address.h"

#include <vector>

namespace JuxLib::Testing {

// One id per element (any value counted as a list); 0 for an element that
// holds no object.
inline std::vector<ObjectId> ObjectIdsOf(const CJuxValue& list) {
  std::vector<ObjectId> ids;
  for (const CJuxValue* value = CJuxValueArray::GetData(list); value != ValueArrayEnd(list);
       ++value) {
    ids.push_back(CJuxObject::FromValue(*value).GetID());
  }
  return ids;
}

}  // namespace JuxLib::Testing
