// The first steps every number-like search reader shares: the field's
// current condition read back, and a post of the operator list taken as
// the new operator over the values it held.
#pragma once

#include "com/hresult.h"
#include "query/querycondition.h"

// Parses `current` (the field's condition, empty for none) into `cond`, its
// kind set. For the operator list (`name` "1") the posted text becomes the
// operator (ReadQueryRange), `operator_posted` is set and `*operator_read`
// tells the caller to build at once. A failure of either is returned.
[[nodiscard]] HRESULT StartNumberQuery(QueryCondition& cond, const char* posted,
                                       const char* current, const char* name,
                                       bool* operator_read);
