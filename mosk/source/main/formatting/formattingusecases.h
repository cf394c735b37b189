// The use cases of the environment library that turn numbers into texts a
// person reads. Each writes its text into parameter 2 as a one-element
// string list and returns the result of its last step.
//
//   OVTMOSKFormatBytes  1 the byte count (float; what reads as no float is
//       0): "<integer>[<decimal separator><digit>] <unit>", the count
//       divided by 1000 per unit step and cut to one decimal (bytecount.h),
//       the decimal left out when it is 0. The units of up to three steps
//       are the kernel's texts (bytes, kilo-, mega-, gigabytes), then TB,
//       PB, EB, ZB and YB; a larger count stays in YB. A negative count,
//       NaN or infinity gives E_INVALIDARG and writes nothing.
//   OVTMOSKCalcTimeInterval  1 "year-month-day-hour-minute-second;address"
//       (further slices ignored): the user's interval method moves the
//       date-time by the object the address names, the user's text action
//       writes the parts ("day", "month", "year", "hour", "minute",
//       "second", decimal texts) as the text returned. Fewer than six date
//       parts pass a blank date-time, a part that is no number or a date
//       that is none the error value OLE_E_CANTCONVERT; no address gives
//       the kernel's object of the empty address. A failing kernel step is
//       returned, 2 unset.
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKFormatBytes);
OVT_MOSK_USE_CASE(OVTMOSKCalcTimeInterval);
