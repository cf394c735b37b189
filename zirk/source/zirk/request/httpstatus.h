// Status lines of the answers the engine writes.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <string>

struct IWSInOut;

// "302 Found" for the 41 codes the engine knows, "<code> Other" for any
// other ("306 Other").
std::string HttpStatusText(LONG code);

// The status line of the answer's status code as the request channel
// (usually the request object) reports it. The channel's failure leaves
// `text` as it was and is returned.
[[nodiscard]] HRESULT GetHttpStatusText(IWSInOut* request, WytGuiBase::AnsiStr* text);
