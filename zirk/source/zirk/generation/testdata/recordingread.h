// The reading mode of the recording controls (knob "read"): a posted text
// becomes a value of the kind the value read so far has, as a control of
// that attribute type would read it:
//   integer       a decimal number of the whole text
//   float         a number literal (input/literalreader.h): "2.5", "-3"
//   date-time     "YYYY-MM-DD"
//   object        an object address the user may read, as a literal
//                 ("JUX.1.2000.1.7"); an empty text clears the reference
//   list          a string list, one string per line
//   anything else the text
// A text that is no such value fails with the kernel error JUX.1.1.1.1058
// naming the text; an address of an object the user may not read fails
// with the lookup's error. Addresses are looked up in the committed state:
// a control has no transaction of the request.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

[[nodiscard]] HRESULT ReadRecordedValue(const char* posted, JuxLib::CJuxValue& value);
