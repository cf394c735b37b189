// The answer of a request: the prepared response through the host (status
// line, "Cache-Control: no-store", content type, body), or the host's error
// answer with the kernel's text of the failure under "400 Bad Request", or
// under "500 Internal Server Error" for a fault of the server itself
// (JUX.1.1001.1.91486, ReportServerFault), whose reason went to the log.
// The kernel's end of an application (JUX.1.1.1.465) is no failure here.
// A body above the configured size limit (JUX.1.1001.1.116519, in MiB) is
// not sent: the error answer says the answer is too large. A client that
// went away before the answer was written drops the transaction backup the
// page would have held.
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <optional>

struct RequestRoad;

[[nodiscard]] HRESULT AnswerRequest(RequestRoad& road);

// Whether a body of `length` bytes fits a limit of `limit_mib` MiB (a limit
// of 0 or less is none). Counted in 64 bits: a limit of 4096 MiB or more
// is no overflow.
bool FitsResponseLimit(std::uint64_t length, std::int64_t limit_mib);
