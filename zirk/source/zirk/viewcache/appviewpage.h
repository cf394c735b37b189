// The whole page of an application view. View generation completes it; so
// far it writes the clear page of a view that is not shown (htmlanswer.h).
#pragma once

#include "com/hresult.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"

HRESULT GenerateAppViewPage(const CacheAppViewGuard& view, ViewProcessContext& context);
