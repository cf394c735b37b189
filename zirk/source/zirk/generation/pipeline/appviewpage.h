// The page of an application view: what the view step and the reading of a
// posted view hand to the browser. The view decides the road:
//   - a portal or value view writes the portal page (portal views also the
//     portal and its stack dashboard) and commits the transaction;
//   - a plain page request for any other view writes nothing: the view's
//     background method runs and the logged-in callback is queued;
//   - every other request writes the ordinary page: tabs or all pages at
//     once, or one zoom row, with the view's branches, messages, focus and
//     control events.
// Each road that writes calls the page control's LeaveDocument exactly
// once, after EnterDocument on the portal and ordinary roads. A failed stage
// skips the later stages that need success but the document is still
// closed; on the ordinary road the first response buffer is then emptied so
// that no part of the failed page reaches the answer.
#pragma once

#include "com/hresult.h"
#include "juxlib/result.h"

class AppView;
struct ViewProcessContext;

// Writes the page of `view`. A failed `caller_result` is not returned: its
// text and error object are shown through the error application. Negative
// on failure, else the result of the last stage. (generation/pipeline/appviewpage.cpp)
[[nodiscard]] HRESULT GenerateAppViewPage(AppView& view, ViewProcessContext& context,
                                          const JuxLib::CJuxResult& caller_result = {});
