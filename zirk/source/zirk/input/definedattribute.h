// Reads of attributes that an object's class may not define. A model need
// not give every class each attribute the engine looks for (a user
// environment's settings, say), and reading one that the class lacks raises
// a kernel error on the thread; asking the class first raises none.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Value 0 of `attribute` on `object`, as CJuxObject::GetAttributeValue
// answers it; blank when `object` holds no object or its class does not
// define `attribute`.
JuxLib::CJuxValue ReadDefinedAttribute(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& object,
                                       const JuxLib::CJuxObject& attribute);
