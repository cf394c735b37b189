// Kernel values and VARIANTs (CJuxValue::Init and CopyTo, declared with the
// value word in h/juxvalue.h).
//
// Init(variant, listFromSafeArray): the value of a VARIANT.
//   VT_EMPTY, VT_NULL            blank
//   integers (VT_I1 ... VT_UI8, VT_INT, VT_UINT)   integer; a VT_UI8 above
//                                the signed range fails with DISP_E_OVERFLOW
//   VT_R4, VT_R8                 float
//   VT_BOOL                      boolean
//   VT_BSTR                      string (UTF-8); the empty text is blank
//   VT_DATE                      date-time to the second, zone 0; a date
//                                outside the years 1 to 4095 fails with
//                                OLE_E_CANTCONVERT
//   VT_ERROR                     the status value of the code
//   VT_DISPATCH, VT_UNKNOWN      the kernel value of an object that stands
//                                for one (valuedispatch.h); any other
//                                interface as tag 10 (CJuxInterface); null is
//                                blank
//   VT_ARRAY                     with `listFromSafeArray`, a one-dimensional
//                                SAFEARRAY of any element type becomes a
//                                value list, element by element (nested
//                                arrays as nested lists); without it, and for
//                                other dimensions, DISP_E_TYPEMISMATCH
//   VT_BYREF                     the value referred to
//   anything else                DISP_E_BADVARTYPE
// A VARIANT that cannot be taken leaves the status value of the failure,
// which Init returns.
//
// CopyTo(variant): the VARIANT of a value; `variant` must hold a valid
// VARIANT, which is cleared first. On failure it is left as it was.
//   unset, blank, null references   VT_EMPTY
//   status values                VT_ERROR with the code
//   string                       VT_BSTR
//   integer, enumeration         VT_I8
//   float                        VT_R8
//   boolean                      VT_BOOL (VARIANT_TRUE or VARIANT_FALSE)
//   date-time                    VT_DATE (milliseconds and zone dropped)
//   object, aggregate, dictionary, content   VT_DISPATCH of a new object
//                                standing for it (valuedispatch.h)
//   interface (tag 10)           VT_DISPATCH when it answers IDispatch,
//                                else VT_UNKNOWN
//   list                         VT_ARRAY|VT_VARIANT: a SAFEARRAY with lower
//                                bound 0, each element converted the same way
//   tags 12 to 125               DISP_E_TYPEMISMATCH
//
// VT_DATE counts days since 1899-12-30 with the time of day as the
// fraction, which counts away from zero before that day (-1.25 is
// 1899-12-29 06:00).
#pragma once

#include "h/juxvalue.h"
