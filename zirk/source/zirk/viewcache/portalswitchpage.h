// The switch to a portal page. View generation completes it; so far it
// writes the clear page of a view that is not shown (htmlanswer.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"

HRESULT WritePortalSwitchPage(const CacheAppViewGuard& view, ViewProcessContext& context,
                              const JuxLib::CJuxObject& portal_page, const JuxLib::CJuxValue& first,
                              const JuxLib::CJuxValue& second);
