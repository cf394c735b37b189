// The session of a request (the road's steps after the login): the "cx"
// text, tenant ("xx"), user environment ("ux"), point in time ("tt"), role
// ("gx", "px", "sx"), time zone (X-OVT-TZ) and the container cookie. Each
// runs only with a good result; what it takes from the request it also
// appends to the argument text.
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct RequestRoad;

void SetUpSession(RequestRoad& road);

// The time-zone bias (minutes) that an X-OVT-TZ text asks for: a decimal
// integer clamped to -720..840; none for a text that is no number.
std::optional<std::int32_t> ParseTimeZoneBias(std::string_view text);
