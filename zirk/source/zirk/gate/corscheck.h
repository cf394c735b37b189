// The CORS check of direct calls: a request from another origin is allowed
// when that origin matches a configured white-list expression.
//
// The Origin header is parsed (origin.h) and compared exactly with the
// server's own origin (scheme and host ignoring case, default ports equal
// to none); a foreign origin must match one white-list expression
// (JUX.1.1001.1.439418) as a whole. The origin "null" and origins that do
// not parse are never white-listed.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "juxlib/transaction.h"

#include <string_view>

class CZIRKControl;

// Event id of a refused origin in the kernel's event log.
inline constexpr DWORD kCorsRefusedEvent = 121;

// When the check is switched on (JUX.1.1001.1.439417) and the request sends
// a foreign origin: `allowed_origin` becomes that origin as a string when it
// is white-listed; a refused origin is reported (event 121). Otherwise, and
// for the server's own origin, `allowed_origin` is blank. Never fails the
// request; answers `allowed_origin`.
const JuxLib::CJuxValue& CheckCORS(JuxLib::CJuxValue& allowed_origin, JuxLib::CJuxResult& result,
                                   const JuxLib::CJuxObject& user,
                                   const JuxLib::CJuxTransaction& transaction,
                                   CZIRKControl& control, const JuxLib::CJuxObject& configuration);

// Whether `origin` (an Origin header or any address that begins with an
// origin) matches one expression of the white list of `configuration`.
// Invalid expressions are skipped.
bool IsOriginWhitelisted(const JuxLib::CJuxTransaction& transaction, std::string_view origin,
                         const JuxLib::CJuxObject& configuration);

// Use case: 1 out boolean (JUX.1.1.1.17) whether the origin 2 (string
// JUX.1.1.1.11) is white-listed by the configuration object 3 (JUX.1.1.1.38);
// an empty origin is not, without reading the list.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKCheckCORSWhiteList(JuxLib::CJuxObject* object,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       JuxLib::CJuxMethod* method);
