// Readable texts of COM variants for the engine's trace and error texts,
// such as "VT_BYREF.VT_I4.7" or "VT_BSTR.hello". A text never fails: an
// unknown type reads "VT_??? (<type>)" and a null variant "null".
#pragma once

#include "com/variant.h"

#include <string>

// The flag prefixes "VT_RESERVED.", "VT_BYREF." and "VT_ARRAY." in that
// order, then the base type's VARENUM name, such as "VT_ARRAY.VT_BSTR".
// Base types without a name give "VT_??? (<whole type in decimal>)".
std::string VariantTypeName(VARTYPE type);

// The type name followed by the value: ".<number>" for integers, booleans,
// floats and dates, ".<text>" for strings, ".<pointer>" for interfaces;
// ".nil" for a null reference, "(<text of the referenced variant>)" for a
// reference to a variant, and the bounds of an array.
std::string VariantToTraceText(const VARIANT* variant);
