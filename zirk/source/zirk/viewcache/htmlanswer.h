// The plain HTML answer of a request: the page that replaces whatever the
// request had written so far when nothing else can be shown.
#pragma once

#include "com/hresult.h"

#include <string_view>

class APPControl;

// Releases the nodes of the request's element stack and empties its
// response buffer: nothing written so far reaches the answer.
void ClearAnswer(APPControl& adapter);

// Clears the answer (ClearAnswer) and writes an HTML page (UTF-8) whose body is `text`, cleaned of
// control characters and HTML-escaped; then the content type becomes
// "text/html" (on the bound child control when there is one). The buffer's
// status is the answer; E_POINTER without a request control.
[[nodiscard]] HRESULT WriteHtmlAnswer(APPControl& adapter, std::string_view text);

struct ViewProcessContext;

// The clear page of a view that view generation does not write yet: the
// HTML answer naming that the view cannot be shown. E_POINTER without a
// request adapter.
[[nodiscard]] HRESULT WriteViewNotShown(ViewProcessContext& context);
