/*
 * Applies a returned branch's result by preparing one view context, finding the cached view with
 * it and passing both on. The context has to be complete before the lookup, since the lookup and
 * the final call both work from it.
 */
#include "steps/viewsteps/applyviewresult.h"

#include "h/droppedresult.h"
#include "posted/branchresult.h"
#include "state/threadengineservice.h"
#include "steps/viewsteps/callrecord.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/cachedviews/cacheappviewguard.h"

HRESULT ApplyViewResult(const CallRecord& record, const ViewResult& result,
                        const JuxLib::CJuxValue& state, const JuxLib::CJuxValue& view_scope,
                        const JuxLib::CJuxValue& scope) {
  ViewProcessContext context(&record, record.transaction, record.data, state, view_scope, scope,
                             record.adapter, JuxLib::CJuxValue(), JuxLib::CJuxValue(), nullptr);
  context.object = record.ContextObject(scope);
  context.view = record.view;
  ZoomRecord zoom;
  if (const HRESULT loaded = LoadZoomState(context, zoom, scope); FAILED(loaded)) return loaded;
  // A failure here does not end the call, unlike those of the zoom state and the view lookup.
  DropResult("finding the thread's engine service",
             GetThreadEngineService(&context.engine_service));
  // Set by the lookup, and dereferenced only once that has succeeded.
  CacheAppViewGuard* view = nullptr;
  if (const HRESULT found =
          GetCacheAppViews()->GetAppView(context, record.view, "", nullptr, &view);
      FAILED(found)) {
    return found;
  }
  return ApplyBranchResult(*view, context, result);
}
