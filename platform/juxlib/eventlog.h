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
// CJuxRuntime::ReportEventA (juxlib/juxruntime.h) writes the records; it
// returns S_OK when the record was written or events are not kept, and is
// thread-safe.
#pragma once

#include "juxlib/juxruntime.h"
