// Engine failures with a message of their own (a missing request channel, an
// invalid step index, an exceeded step limit). The message goes out as the
// engine's TraceError telemetry event; the kernel sees only the engine's
// generic error object (JuxId_ErrEngine), whose (failure) code the caller
// returns.
//
//   if (index >= count) return ReportEngineErrorText("invalid step index");
#pragma once

#include "com/hresult.h"
#include "h/telemetrymodule.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// Sends `message` (null is the empty text) and sets the thread's kernel
// error to the generic error object without message arguments; returns
// its code, a failure in every case.
[[nodiscard]] HRESULT ReportEngineErrorText(const char* message);
[[nodiscard]] HRESULT ReportEngineError(const WytGuiBase::AnsiStr& message);

// A fault of the server itself, not of the request (an upload folder that
// cannot be made): `message` is sent as above, and the thread's kernel error
// becomes JuxId_ErrServerFault, which a request answers as a server error
// without the message, since its reason (a path, the system's words) is
// for the server's log, not for the client.
[[nodiscard]] HRESULT ReportServerFault(const char* message);

// The same for a library's own error event: `event` of `module` at `level`,
// kind 16, with a 64-bit 0 and `message` as parameters.
[[nodiscard]] HRESULT ReportModuleError(const TelemetryModule& module, std::uint32_t event,
                                        std::uint8_t level, const char* message);
