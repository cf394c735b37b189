// The kernel's typed assignment: one value converted to a kernel type. The
// typed wrappers' Assign, typed list assignment and attribute writes all
// convert through here.
//
//   STRING    strings as they are; integers and enumerations in decimal,
//             floats with "." (shortest form that reads back), booleans
//             "true"/"false", date-times "YYYY-MM-DD HH:MM:SS", objects
//             their address
//   INTEGER   integers; enumerations and booleans by value; floats with an
//             integral value in range; decimal texts (optional "-")
//   ENUM      as INTEGER, kept as an enumeration
//   BOOLEAN   booleans; non-zero numbers; texts "true"/"false"/"1"/"0"
//   FLOAT     floats; integers and enumerations; decimal texts with "."
//   DATETIME  date-times; texts "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS"
//             and "YYYY-MM-DD"
//   OBJECT, AGGREGATE, DICTIONARY, CONTENT, INTERFACE
//             values of that kind only; for these the first element of a
//             list counts, for the others only a one-element list is looked
//             through
//   EMPTY, VALUEARRAY and array types: the value as it is
//
// A value that is not set (unset, blank, null reference, an empty text)
// gives the blank value and OLE_E_BLANK; a status word is passed on with its
// code; any other value that does not convert gives the status
// DISP_E_TYPEMISMATCH and that code.
#pragma once

#include "h/juxvalue.h"

namespace JuxLib {

HRESULT ConvertValue(CJuxType type, const CJuxValue& value, CJuxValue& out);

// The 64-bit payload of an integer, enumeration or float word, inline or
// boxed (0 for a null reference).
std::int64_t ReadInt64Payload(const CJuxValue& value);
// A float word's number.
double ReadFloat(const CJuxValue& value);
// Stores a float.
void StoreFloat(CJuxValue& value, double number);

// The kernel's text of a scalar as STRING conversion makes it; empty when it
// has none.
std::string KernelText(const CJuxValue& value);

// Writes element `index` of `list` (any value counted as a list; it becomes
// a value array): an index below the count replaces that element, the count
// appends, a value that is not set removes the element at the index.
// DISP_E_BADINDEX for an index past the count.
HRESULT SetListElement(CJuxValue& list, const CJuxValue& value, std::uint32_t index);
// Element `index` of any value counted as a list; blank past the end.
CJuxValue GetListElement(const CJuxValue& list, std::uint32_t index);

}  // namespace JuxLib
