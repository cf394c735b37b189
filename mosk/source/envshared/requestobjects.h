// Objects that the browser names in a request (by address in its text):
// the user gets only those the kernel lets them read (access right
// JUX.1.1.1.336), so that a request never reveals the name or anything
// else of an object the user may not see.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

namespace EnvShared {

// `value` read as an object (an object value or its address as text, the
// first element of a list); the null object when it names none or one the
// current user may not read in `transaction`.
JuxLib::CJuxObject ReadableObject(const JuxLib::CJuxTransaction& transaction,
                                  const JuxLib::CJuxValue& value);

// Every element of `value` (a list, or a single value as a list of one) as
// ReadableObject gives it, those it gives none for left out, in order.
JuxLib::CJuxValueArray ReadableObjects(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& value);

}  // namespace EnvShared
