// The order of a form's field definitions: a definition that names a
// predecessor (its string JUX.1.1001.1.32323) stands where the definition
// of that name (its JUX.1.1001.1.32310) stands.
#pragma once

#include "h/juxvaluearray.h"

// A copy of `definitions` (aggregates) in which each definition naming an
// earlier or later definition of the list as its predecessor is moved to
// that definition's place, and the same place is looked at again. Each
// definition moves at most once, so predecessors that name each other in a
// circle end the moving. A name no definition has keeps the place.
JuxLib::CJuxValueArray OrderFieldsByPredecessor(const JuxLib::CJuxValueArray& definitions);
