// The user's list of recently displayed views: aggregates identified by two
// objects (their attributes JUX.1.1001.1.380850 and .380851), kept in the
// user environment's settings under JUX.1.1001.1.380848. Each pair is listed
// once, the most recent last; the list is never shortened here.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

namespace JuxLib {

// Moves the entry of `aggregate`'s pair to the end of the list, or appends
// it. Nothing happens for an aggregate that is not set or lacks one of the
// two objects (S_OK). A failed read of the stored list is answered and
// nothing is stored, so the list stays as it was; else the store's result.
[[nodiscard]] HRESULT UpdateDisplayViewList(const CJuxTransaction& transaction,
                                            const CJuxAggregate& aggregate);

}  // namespace JuxLib
