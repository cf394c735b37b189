// The trace text of a COM safe array: its pointer, the bounds of its first
// dimension and, by its features, its elements:
//
//   sa.0x55d0c0a0(0-1)FADF_BSTR[0] = one[1] = two
//
// Strings are written as UTF-8, interface elements as pointers and VARIANT
// elements as their trace text (h/varianttrace.h). Nothing separates the
// parts; an array whose data cannot be reached says "SafeArrayAccessData
// failed" in place of its elements.
#pragma once

#include "com/safearray.h"

#include <string>

// Replaces `text` by the text of `array` (null: "sa.0x0" and nothing more)
// and returns it.
std::string& FormatSafeArrayForTrace(std::string& text, SAFEARRAY* array);
