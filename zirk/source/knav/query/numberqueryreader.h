// The first steps every number-like search reader shares: the field's
// current condition read back, and a post of the operator list taken as
// the new operator over the values it held.
#pragma once

#include "com/hresult.h"
#include "query/querycondition.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <functional>

// Parses `current` (the field's condition, empty for none) into `cond`, its
// kind set. For the operator list (`name` "1") the posted text becomes the
// operator (ReadQueryRange), `operator_posted` is set and `*operator_read`
// tells the caller to build at once. A failure of either is returned.
[[nodiscard]] HRESULT StartNumberQuery(QueryCondition& cond, const char* posted,
                                       const char* current, const char* name, bool* operator_read);

// Fills the bounds of a condition from the posted entries.
using NumberBoundsReader = std::function<HRESULT(QueryCondition& cond)>;

// The whole reading of a number-like field of `kind`: StartNumberQuery,
// then, unless the operator list was posted, `read_bounds`, then the
// condition into `out` (numberconditionbuilder.h). The first failure is
// returned with `out` as it was.
[[nodiscard]] HRESULT ReadNumberQuery(std::int32_t kind, const char* posted, const char* current,
                                      const char* name, const NumberBoundsReader& read_bounds,
                                      WytGuiBase::AnsiStr& out);
