// The step engine's calls into view generation: each builds the view
// processing context of one call over a call record (steps/viewsteps/callrecord.h),
// gets the thread's engine service object and the application view from
// the application-view cache, and hands both to one page writer. The first
// failure ends the call; the context ends with the call.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "steps/viewsteps/callrecord.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

class APPControl;

// The view processing context of one call over `record`: its transaction,
// request, object and data, and the caller's variables and paths.
ViewProcessContext MakeViewProcessContext(const CallRecord& record, const ViewCallInput& input);

// The fatal-error page of `failure` for the run of `application` (telemetry
// 219): the fatal-error view JUX.1.1001.1.38842 over the application,
// written by WriteFatalErrorPage. Its result is the request's.
[[nodiscard]] HRESULT GenerateFatalError(HRESULT call_kind,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& application, APPControl& adapter,
                                         HRESULT failure);

// The switch to `portal_page` (telemetry 220 with the page's id), written by
// WritePortalSwitchPage with the page's two values.
[[nodiscard]] HRESULT GeneratePortalSwitch(const CallRecord& record, const ViewCallInput& input,
                                           const JuxLib::CJuxObject& portal_page,
                                           const JuxLib::CJuxValue& first,
                                           const JuxLib::CJuxValue& second);

// The whole page of the record's view (telemetry 217), written by
// GenerateAppViewPage.
[[nodiscard]] HRESULT GenerateView(const CallRecord& record, const ViewCallInput& input);

// The query of the record's page for its object and request
// (viewcache/viewrequestquery.h).
[[nodiscard]] HRESULT BuildViewRequestQuery(const CallRecord& record, std::string& out);
