// The state markers the user interface shows beside an object: which
// version is shown, its release, its flag, lock date and state, a state
// object the caller names, and the markers configured rules compute.
//
//   OVTZIRKGetObjectStateDisplay
//     1 markers (JUX.1.1001.1.156372, in and out: entries present stay
//     first), 2 parent, 3 view, 4 important only (no built-in markers, only
//     rule markers marked JUX.1.1001.1.156306), 5 no version markers (the
//     release marker instead), 6 state object, 7 context. The model's
//     adjusting action (JUX.1.1001.1.439085) has the last word on the list.
//     The first failure of an entry field, the marker actions, the rule list
//     read or the adjusting action is returned and 1 stays unwritten; a rule
//     that cannot be evaluated only adds nothing.
//   OVTZIRKGetObjectStateDisplayCached
//     the same parameters, answered by the model's action
//     JUX.1.1001.1.156503; the incoming markers are not passed on.
#pragma once

#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <string>

// An empty state display entry.
JuxLib::CJuxValue CreateStateDisplayEntry();

// "<date> <time>" of a date-time in the base library's formats; empty for
// a value that is no date-time.
std::string StateDateText(const JuxLib::CJuxValue& date_time);

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetObjectStateDisplay(JuxLib::CJuxObject* object,
                                                          JuxLib::CJuxTransaction* transaction,
                                                          JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetObjectStateDisplayCached(
    JuxLib::CJuxObject* object, JuxLib::CJuxTransaction* transaction, JuxLib::CJuxMethod* method);
