// Versions of kernel objects: the engine decides which version of an object
// a page shows (as of a date, released or current); the kernel finds it
// (action JUX.1.1.1.384: the object's version at a date). A lookup that
// fails leaves the object as it was; none of these report an error.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string>

// The object that `value` holds, looked up again by its address: a stale or
// ghost handle then compares by identity. Blank when `value` holds none.
JuxLib::CJuxObject ReadObjectByAddress(const JuxLib::CJuxValue& value);

// The address of the object `value` holds, without a version's date stamp
// ("JUX.a.b.c.d"); empty when it holds none.
std::string ObjectAddressOf(const JuxLib::CJuxValue& value);
// The object itself (not a version of it) that `value` holds, as the store
// holds it now; blank when `value` holds none.
JuxLib::CJuxObject ReadCurrentObject(const JuxLib::CJuxValue& value);

// With `travelling` the object in `value` becomes its version at `date`
// (a ghost handle is looked up again by its address first); without it,
// the object itself as it is now (ReadCurrentObject). S_OK.
[[nodiscard]] HRESULT GetObjectVersion(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& date, bool travelling,
                                       JuxLib::CJuxValue& value);

// GetObjectVersion for each element of `list`, in order, when `date` is
// set; `list` is unchanged otherwise. S_OK.
[[nodiscard]] HRESULT GetObjectVersions(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxValue& date, bool travelling,
                                        JuxLib::CJuxValueArray& list);

// Replaces each object of `list` (those of `restrict_to` alone unless it is
// empty) by the version the user chose for it in `selection` (a dictionary
// by object address of ["release"], ["current"] or date-times); without a
// choice, the user environment's default (released versions or not). A
// released version is that at the object's release date, for an object
// that is no version itself; of several dates the last that resolves
// wins. S_OK.
[[nodiscard]] HRESULT ReadVersionSelection(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxValue& selection,
                                           JuxLib::CJuxValueArray& list,
                                           const JuxLib::CJuxValue& restrict_to);
