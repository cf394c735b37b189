// The switch to a portal page that a call-application step asks for: page
// data of the portal view that ends its portal with the page to open.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class AppView;
struct ViewProcessContext;

// Prepares the view's pages and, when the view has a portal, writes the
// portal's end (IPortalWriter::EndPortal with `portal_page` and the two
// texts) between a brief document open (portal byte 1, the switch-out flag
// taken from the context's values, the client script and queued events,
// the overlay count and the answer mode) and its close with the request's
// serial context list. The preparation's result, or the portal writer's.
// (generation/answers/portalswitchpage.cpp)
[[nodiscard]] HRESULT WritePortalSwitchPage(AppView& view, ViewProcessContext& context,
                                            const JuxLib::CJuxObject& portal_page,
                                            const JuxLib::CJuxValue& first,
                                            const JuxLib::CJuxValue& second);
