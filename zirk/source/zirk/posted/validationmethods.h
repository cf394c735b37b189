// The validation methods of a posted view: methods of the view's target
// that judge the values the read stored, each handed the view's validation
// object. A method's failure is a read error of the view, not of a field.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

// Calls each method definition of `methods` on `target` with parameter 1
// set to `validation_object`. A failure is recorded as a read error without
// field name (viewcache/readerrors.h) unless a record holds its text
// already; a generic error is recorded by its generic text and its detail
// logged (diagnostics/genericerror.h); the methods after it still run. The kernel's error lines of
// each call are warnings of the view (posted/errorlinescope.h). S_OK:
// every failure is recorded.
[[nodiscard]] HRESULT RunValidationMethods(ViewProcessContext& context,
                                           const JuxLib::CJuxValueArray& methods,
                                           const JuxLib::CJuxValue& validation_object,
                                           const JuxLib::CJuxObject& target);
