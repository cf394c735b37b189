// The category guard of a form part whose layout depends on the template
// category of its object: the cached part is rebuilt when the category (or
// its change time) changes.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"

struct ViewSetup;

// Determines the template category of the part `setup` builds (derived
// from the query when the set-up allows it) and records a category guard
// over it, or over no category when none is found, in the part's guard
// list; the result of that registration (E_POINTER without a list or a
// context). The values the determination found are appended to `values`
// in any case.
[[nodiscard]] HRESULT RegisterCategoryGuard(ViewSetup& setup, JuxLib::CJuxValueArray& values);
