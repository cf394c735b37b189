// The session argument: a text that travels with every request of a browser
// session (the request argument "sa" or the header X-OVT-SESSIONARGUMENT)
// and that the applications read and set. It is kept per thread, for the
// request the thread serves.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

class CZIRKControl;

// The session argument of the request last served on the calling thread;
// empty when none.
WytGuiBase::AnsiStr GetThreadSessionArgument();
void SetThreadSessionArgument(const WytGuiBase::AnsiStr& text);

// At the start of a request: the query argument "sa" when not empty, else
// the header X-OVT-SESSIONARGUMENT, becomes the thread's session argument
// (nothing when both are empty); a header value is echoed as the response
// header X-OVT-SESSIONARGUMENT. Unreadable texts count as empty. Always S_OK.
[[nodiscard]] HRESULT ExchangeSessionArgument(CZIRKControl& control);
