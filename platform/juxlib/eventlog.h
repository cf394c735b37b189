// The kernel event log: one JSON record per event, appended as one line to
// the file named by the setting OVT_KERNEL_EVENTLOG (read once per process).
// Without the setting events are not kept.
//
//   {"time":"2025-01-31T12:34:56.789Z","source":"Quorvane Vexil
//   OVTZIRK@1.1001",
//    "component":"OVTZIRK","id":106,"type":0,"category":5,"message":"...",
//    "details":{"error":"...","user":"JUX.1.1.1.445"}}
//
// Details come from a kernel dictionary (any other value gives none): each
// entry's value as the kernel's text, an entry of several values as a list
// of texts. Texts are data: every text is escaped as JSON, and bytes that
// are not UTF-8 become U+FFFD.
//
// Coordination note (the lead may drop it once wired): CJuxRuntime's member
// ReportEventA forwards to the function below.
#pragma once

#include "com/hresult.h"
#include "com/types.h"
#include "h/juxvalue.h"

#include <string_view>

namespace JuxLib::Runtime {

// S_OK when the record was written or events are not kept; thread-safe.
HRESULT ReportEventA(std::string_view source, std::string_view component, DWORD id,
                     std::string_view message, const CJuxValue& details, DWORD type,
                     DWORD category);

}  // namespace JuxLib::Runtime
