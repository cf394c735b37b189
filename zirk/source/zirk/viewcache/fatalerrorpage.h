// The fatal-error page: the answer of a request whose application failed
// and that nothing else can show.
#pragma once

#include "com/hresult.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

// A failure as the page reports it: its text and error object, taken from
// the thread's kernel error before a later failure replaces it.
struct FatalError {
  HRESULT code = S_OK;
  std::string text;
  JuxLib::CJuxObject error;
};
FatalError DescribeFailure(HRESULT failure);

// Writes the fatal-error answer of `failure` for the context's request.
// The failure's text and error object are logged as the telemetry event
// LogError. An error object whose boolean JUX.1.1.1.19649 is true is shown
// only by the generic text JUX.1.1.1.19650 with its reference, and its
// component (JUX.1.1.1.144) gets a kernel event-log record with the detail.
// The answer, for every request kind until view generation writes the
// others, is the HTML page of the text (htmlanswer.h); E_POINTER without a
// request adapter or control. It sets no HTTP status.
HRESULT WriteFatalErrorPage(const CacheAppViewGuard& view, ViewProcessContext& context,
                            const FatalError& failure);
