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
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKFormatBytes);
