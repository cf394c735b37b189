// The CSRF check of direct calls and script requests: a request must come
// from the server's own pages, or from a source that the configuration
// clears.
//
// The source is the origin (origin.h) of the Origin header, else of the
// Referer. It is cleared by the kernel's comparison with the server's web
// address (action JUX.1.1001.1.439463, which knows every name the server
// answers under) or by a whole match of a referer
// white-list expression (JUX.1.1001.1.156318). A direct call
// ("op=d&method=CALL&url=..." exactly at the start of the query) is also
// cleared by its friendly-URL settings (JUX.1.1001.1.432002) or by a whole
// match of the unescaped, lower-cased call URL against the friendly-URL
// white list (JUX.1.1001.1.156320). A request that names no source passes
// unless strict mode holds its browser (JUX.1.1001.1.156323 with the
// pattern JUX.1.1001.1.439328, else a session id); the engine's own clients
// ("Quorvane", "DERU", "Worklist" in the user agent) are never held to it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/result.h"
#include "juxlib/transaction.h"

class CZIRKControl;

// The event id of a refused request in the kernel's log.
inline constexpr DWORD kCsrfRefusedEvent = 104;

// S_OK or the most recent configuration read's failure for a request that
// passes; the error JuxId_ErrCsrfRefused, set on `result` and reported
// (event 104), for a refused one. `friendly_url_settings` is the list that
// ParseCallUrl filled (callurl.h).
[[nodiscard]] HRESULT CheckCSRF(const JuxLib::CJuxTransaction& transaction,
                                JuxLib::CJuxResult& result, CZIRKControl& control,
                                const JuxLib::CJuxObject& user,
                                const JuxLib::CJuxObject& configuration,
                                const JuxLib::CJuxValue& friendly_url_settings);
