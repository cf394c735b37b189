// Finding "the same" aggregate in a list. The kernel's rule: an element of
// the same aggregate type whose fields equal every field that the searched
// aggregate holds (values compared by the kernel's value equality); fields
// the searched aggregate never set are not compared. An aggregate with only
// its key fields set thus finds the entry of that key, whatever else the
// entry holds.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {

// The index of the first match in `list` (any value counted as a list), or
// -1; -1 also when `aggregate` holds no aggregate. `transaction` is accepted
// for the callers' sake: values are compared as they are.
std::int32_t JuxFindAggregate(const CJuxValue& list, const CJuxValue& aggregate,
                              const CJuxTransaction& transaction);

// The index of the first element of `list` that is the same aggregate as
// `aggregate`: the same type and equal in every field either of them holds
// (a field one of them never set must be unset in the other); -1 when none
// is, or when `aggregate` holds no aggregate.
std::int32_t JuxFindAggregate2(const CJuxTransaction& transaction, const CJuxValue& list,
                               const CJuxValue& aggregate);

}  // namespace JuxLib
