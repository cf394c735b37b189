// The state page: the application's state and nothing else, for an answer
// written without the page control. After ViewProcessContext::FixState it is
// the page schema's ControlContainer with the tagged parts "state1" to
// "state5" (S3 and S4 as the transaction, S5 empty), as JSON with long keys
// for an "xhr=1" request and as an XML document otherwise.
#pragma once

#include "com/hresult.h"
#include "viewcache/viewprocesscontext.h"

// The failure of the state save is the answer, and no page is written.
[[nodiscard]] HRESULT WriteStatePage(ViewProcessContext& context);
