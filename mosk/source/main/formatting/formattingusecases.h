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
//   OVTMOSKAttrTimePhraseSet  2 a time phrase (JUX.1.1001.1.87790), in
//       and out; 1 the object whose attribute is set, not consulted. The
//       tokens are read into parts (timephraseparse.h, timenumpart.h); of
//       parts of one kind that cover the same dates the last one stays.
//       The text: the primary parts in token order, those with the prefix
//       word first, each followed by the secondary parts whose dates lie
//       inside it, in brackets after the refinement word (a secondary part
//       inside none goes under the last primary part; without primary
//       parts the secondary parts stand alone), joined by ", ". It becomes
//       the display text when the text mode is 2 or there is no text yet,
//       and the mode then 2; a text of the user's own stays. The range is
//       a new aggregate of the earliest start and the latest end, each the
//       integer year * 10000 + month * 100 + day (a 64-bit integer holds
//       every 32-bit year, negative ones too, and orders as the dates);
//       without parts the range is emptied. A broken token list fails
//       with the kernel error JUX.1.1001.1.87816 naming the place, memory
//       running out with E_OUTOFMEMORY; a failure writes nothing back.
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKFormatBytes);
OVT_MOSK_USE_CASE(OVTMOSKCalcTimeInterval);
OVT_MOSK_USE_CASE(OVTMOSKAttrTimePhraseSet);
