// The kernel event-log record of a request that a check refused.
#pragma once

#include "com/types.h"
#include "host/wsinout.h"

#include <string>
#include <string_view>

// What the record tells of the request; an empty text is filled from the
// server variable HTTP_ORIGIN, QUERY_STRING, HTTP_REFERER or HTTP_USER_AGENT.
struct RequestCheckDetails {
  std::string origin;
  std::string query;
  std::string referer;
  std::string user_agent;
};

// Writes event `id` with `message` and the details "query", "origin",
// "referer" and "useragent" as a record of this engine. The request goes on
// as it was.
void ReportRequestCheckEvent(IWSInOut& request, DWORD id, std::string_view message,
                             RequestCheckDetails details);
