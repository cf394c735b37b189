// The kernel's text of a value for traces, and the trace line of one.
//
// JuxValue2Str(value, transaction):
//   unset "unset", blank "blank", a status "error 0x<code, 8 hex digits>"
//   strings in double quotes; integers, enumerations, floats, booleans and
//   date-times as the kernel's text (valueconvert.h)
//   objects: the address, then the display name in quotes when the object
//   has one the transaction may read (JUX.1.500.1.100 "Letter to Anna")
//   aggregates {field: value, ...}, fields by reference name
//   dictionaries {key: value, ...} in the dictionary's order
//   contents content(<hash>), interfaces interface
//   lists [value, ...]; a field or entry of one value shows that value
//   Nesting deeper than kTraceDepth levels shows "..." (a dictionary may
//   hold itself).
//
// __JuxTraceValue(label, value, transaction, kind): when tracing is on
// (wytgui/trace.h), the line "<label> = <text>" from the source "juxlib".
// `kind` is taken as callers pass it ('e').
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {

inline constexpr std::uint32_t kTraceDepth = 8;

CJuxString JuxValue2Str(const CJuxValue& value, const CJuxTransaction& transaction);
void __JuxTraceValue(const char* label, const CJuxValue& value, const CJuxTransaction& transaction,
                     char kind);

}  // namespace JuxLib
