// The objects an object maps a key object to: its mapping aggregates
// (JUX.1.1.1.8073) whose key (JUX.1.1.1.8076) is the key object name a
// mapped object (JUX.1.1.1.8075) each.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// Fills `mapped` with the mapped objects of the aggregates of `object` keyed
// by `key`, each once, in list order. S_OK (nothing) for an unset object;
// the kernel's error when the list cannot be read.
// (viewtree/scopes/mappedobjects.cpp)
[[nodiscard]] HRESULT CollectMappedObjects(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxValue& object,
                                           const JuxLib::CJuxObject& key,
                                           JuxLib::CJuxValueArray& mapped);
