// Telemetry of the client state parts. State texts are bearer-like: they go
// out only as LoggableSecret (length and short digest), never in the clear.
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <string_view>

class CZIRKControl;

// Event 1113 "LogStateValue" with `name` and the value's loggable form; only
// while the engine's telemetry records (TelemetryModule::Records).
void LogStateValue(CZIRKControl* control, std::string_view name, std::string_view value);

// LogStateValue of the four parts as "s2 (State S2)" ... "s5 (State S5)". S_OK.
[[nodiscard]] HRESULT LogStateValues(CZIRKControl* control, std::string_view s2,
                                     std::string_view s3, std::string_view s4, std::string_view s5);

// One event with two counts and the loggable form of `secret` (the state
// fixing's 1108 "Send Size Detail": bytes of the transaction part, of the
// view part, the transaction part); only while the engine's telemetry
// records, so that no digest is made for nothing.
void SendCountsEvent(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                     std::uint32_t first, std::uint32_t second, std::string_view secret);
