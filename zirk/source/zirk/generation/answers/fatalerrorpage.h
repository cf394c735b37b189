// The fatal-error page: the answer of a request whose application failed
// and that nothing else can show, in the form the request kind reads.
#pragma once

#include "com/hresult.h"
#include "juxlib/juxobject.h"

#include <string>

class AppView;
struct ViewProcessContext;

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
// By the request kind (the bound child control's when there is one):
//   0, an application run without a web request: the text as the error of
//     the page control's document; the result of preparing the pages;
//   1, a page load: the HTML page of the text (htmlanswer.h), the buffer's
//     status;
//   2 and above: page data that starts the error application for the
//     failure (generation/answers/branchtargetview.h, error values only).
// E_POINTER without a request adapter or control. It sets no HTTP status.
// (generation/answers/fatalerrorpage.cpp)
[[nodiscard]] HRESULT WriteFatalErrorPage(AppView& view, ViewProcessContext& context,
                                          const FatalError& failure);
