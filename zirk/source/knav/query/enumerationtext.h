// The posted text of an enumeration input: the entry's number in decimal.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

// An empty (or null) text makes `out` blank; a signed decimal number of at
// most 20 digits makes it that enumeration value (a number that is no entry
// of the enumeration included: the kernel decides on storing); S_OK. Any
// other text is refused (RefusePostedText) and `out` keeps its value.
HRESULT ParseEnumerationText(const char* text, JuxLib::CJuxValue* out);
