// The group modes a list column offers, by the attribute definition it
// shows: 1 (by value) for every column; for a date-time attribute (class
// JUX.1.1.1.423) then 201, 206, 202, 205, 203 and 204, by day up to decade;
// for a string or object attribute (JUX.1.1.1.419, JUX.1.1.1.426), other
// than the currency amount JUX.1.1.1.3610, then 100, by first letter. The
// column menu and the list controls' head entries offer these.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

// Appends the modes (enumerations) to `modes` and their texts (kernel
// strings in the user's language) to `texts`, in step: the column menu's
// texts with `menu_texts`, else the list's own. A blank attribute gets the
// first mode alone.
void ListGroupModes(const JuxLib::CJuxObject& attribute, JuxLib::CJuxValueArray& modes,
                    JuxLib::CJuxValueArray& texts, bool menu_texts);
