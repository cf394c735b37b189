// The view of a branch, zoom, portal or task target, written in place of
// the posted page. View generation completes it; so far it writes the clear
// page of a view that is not shown (htmlanswer.h) and leaves `result`
// alone.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"

HRESULT WriteBranchTargetView(const CacheAppViewGuard& view, ViewProcessContext& context,
                              bool full_page, bool partial, JuxLib::CJuxValue& result);
