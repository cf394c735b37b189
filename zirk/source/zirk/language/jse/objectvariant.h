// Kernel objects inside VARIANTs.
#pragma once

#include "com/variant.h"

// Replaces a VT_DISPATCH or VT_UNKNOWN value that is a kernel object by its
// address as VT_BSTR ("JUX.a.b.c.d"), so that objects compare as their
// addresses. Other values, and interfaces of anything else, stay unchanged.
void ObjectVariantToAddress(VARIANT* value);
