// Trace lines for developers and operators. The setting OVT_TRACE chooses
// the output: "stderr", or the path of a file that lines are appended to;
// unset or empty, tracing is off and each call costs one load.
//
// A line: "<UTC time> <thread id> <source>[:<line>] L<level> <indent><text>".
// Control characters of the text are written as escapes, so one call is
// always one line.
#pragma once

namespace WytGuiTrace {

// The mask the system's callers pass; every mask is traced when tracing is on.
constexpr unsigned kTraceAlways = 0x1000;

void TraceStr(unsigned mask, int level, const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void TraceMsg(unsigned mask, int level, const char* source, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

bool IsTraceEnabled();

// Indentation of the calling thread's lines, two spaces per step.
void TraceIncrementIndent();
void TraceDecrementIndent();

// Closes the output and reads the setting again at the next line; call
// WytGuiBase::ResetEnvForTesting first when the environment changed.
void ResetTraceForTesting();

}  // namespace WytGuiTrace
