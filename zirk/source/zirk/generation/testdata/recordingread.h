// The reading mode of the recording controls (knob "read"): a posted text
// becomes a value of the kind the value read so far has, as a control of
// that attribute type would read it:
//   integer       a decimal number of the whole text
//   date-time     "YYYY-MM-DD"
//   list          a string list, one string per line
//   anything else the text
// A text that is no such value fails with the kernel error JUX.1.1.1.1058
// naming the field.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

[[nodiscard]] HRESULT ReadRecordedValue(const char* posted, JuxLib::CJuxValue& value,
                                        const char* field_name);
