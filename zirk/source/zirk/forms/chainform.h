// The steps every walk up an object's chain (JUX.1.1.1.217, a class's
// base) shares: a repeat ends the walk, and each object's form is the one
// the kernel chooses for the set-up's arguments, recorded as a form guard.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewSetup;

// Whether `current` was met on this walk before (traced with `walk`, the
// walk's name, and `true` answered); else it is added to `visited`.
// E_OUTOFMEMORY when it cannot be added.
[[nodiscard]] HRESULT MetAgainOnChain(JuxLib::CJuxValueArray& visited,
                                      const JuxLib::CJuxObject& current, const char* walk,
                                      bool& again);

// What the kernel's form lookup answers besides the form (its parameters 1
// and 6).
struct FormLookupValues {
  JuxLib::CJuxValue first;
  JuxLib::CJuxValue second;
};

// The form of class JUX.1.1.1.2641 the kernel chooses for `current` under
// the set-up's form arguments, blank for none, and, when `values` is given,
// the lookup's further values; the lookup is recorded in the set-up's
// passed guards. E_POINTER without a view processing context.
[[nodiscard]] HRESULT LookUpChainForm(ViewSetup& setup, const JuxLib::CJuxObject& current,
                                      JuxLib::CJuxObject& form, FormLookupValues* values = nullptr);
