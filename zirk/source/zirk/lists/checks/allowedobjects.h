// The objects a record allows: the object nodes (JUX.1.1.1.18412, each
// naming its object in JUX.1.1.1.17722) of the record's object, read on the
// first check and kept with the record. No node allows every object.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

struct AllowedObjects {
  JuxLib::CJuxObject object;
  // The allowed objects; unset until the first check read the nodes.
  JuxLib::CJuxValue allowed;
  bool loaded = false;
};

// `object` is allowed by `record`. (lists/checks/allowedobjects.cpp)
bool IsObjectInAllowedList(AllowedObjects& record, const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& object);
