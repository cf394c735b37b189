/*
 * Finds a cached view that still holds, or builds one and appends it. Views are reached either
 * through a node, matched by object identity and two texts, or through the line's direct list,
 * matched by the key object's identity. Both paths share one search and one build step, and both
 * append at the end, so the order of a list is the age of its views. Callers receive plain
 * pointers into these lists, which is why surplus views are dropped from the front only while no
 * request runs on the thread.
 */
#include "viewtree/cachedviews/appviewnodes.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "language/jse/lookupscopeentry.h"
#include "state/cachelimitsetting.h"
#include "state/enginecacheregistry.h"
#include "state/mostrecentfirst.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/cachedviews/viewbranchflags.h"
#include "viewtree/guards/viewbuildrecord.h"
#include "viewtree/viewsetup.h"

#include <memory>
#include <new>
#include <utility>

using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kDefaultNodeViews = 4;

// S_OK when every guard answers as recorded, S_FALSE when one does not, or
// the failure of a guard that cannot answer.
HRESULT Revalidate(const CacheAppViewGuard& view, ViewProcessContext& context) {
  // A failed condition must still answer S_FALSE, that is 1. If one now answers 0, the view is out
  // and its passed guards are not evaluated.
  const HRESULT failed = view.failed.CheckAll(context, S_FALSE);
  if (failed != S_OK) return failed;
  return view.passed.CheckAll(context, S_OK);
}

// The oldest view of `views` that `eligible` admits and that revalidates;
// null when none does or when a guard cannot answer.
template <class Eligible>
CacheAppViewGuard* FindValidView(const CachedViewList& views, ViewProcessContext& context,
                                 Eligible eligible) {
  for (const std::unique_ptr<CacheAppViewGuard>& view : views) {
    // Comes before the guards are checked, so a view for another key can neither cost an
    // evaluation nor end the search with its error.
    if (!eligible(*view)) continue;
    const HRESULT answer = Revalidate(*view, context);
    if (answer == S_OK) return view.get();
    // The error itself is not reported. Null makes the caller build a new view, even if a later
    // one in the list would have been valid.
    if (FAILED(answer)) return nullptr;
  }
  return nullptr;
}

// A new view of `key_object` built by `build` and appended to `views`; a
// failed build leaves nothing behind.
template <class Build>
HRESULT BuildAndAppend(CachedViewList& views, const CJuxValue& key_object, Build build,
                       CacheAppViewGuard** result) {
  std::unique_ptr<CacheAppViewGuard> view(new CacheAppViewGuard(key_object));
  if (view == nullptr) return E_OUTOFMEMORY;
  // The view is not in the list while it is being built, so a failure destroys it together with
  // the guards it has recorded so far.
  if (const HRESULT hr = build(*view); FAILED(hr)) return hr;
  try {
    // Appending keeps the list sorted by age, which the search and DropOldest rely on. The list
    // holds owning pointers, so a view stays at its address when the list grows.
    views.push_back(std::move(view));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *result = views.back().get();
  return S_OK;
}

void DropOldest(CachedViewList& views, std::uint32_t bound) {
  // Without this check, `end() - bound` would lie before the beginning of a shorter list. With 11
  // views and a bound of 4, the first 7 are erased.
  if (views.size() <= bound) return;
  views.erase(views.begin(), views.end() - bound);
}

}  // namespace

HRESULT FindObjectViewNode(AppViewLine& line, ViewProcessContext& context,
                           CacheAppViewGuard** result, const CJuxValue& node_object,
                           const CJuxValue& node_value, std::string_view text1,
                           std::string_view text2, std::uint64_t kind) {
  AppViewLineData& data = *line.data;
  const ObjectIdentity identity = ObjectIdentity::FromObject(node_object);
  // Identity and the two texts are the whole key. The node value and the kind take no part, so a
  // node that is found keeps the value it was created with.
  AppViewNode* node = FindAndMoveToFront(data.nodes, [&](const AppViewNode& candidate) {
    return candidate.identity == identity && candidate.text1 == text1 && candidate.text2 == text2;
  });
  if (node == nullptr) {
    try {
      // The texts are copied into the node because the views passed in need not outlive the call.
      node = &data.nodes.emplace_back(AppViewNode{.object = node_object,
                                                  .identity = identity,
                                                  .value = node_value,
                                                  .text1 = std::string(text1),
                                                  .text2 = std::string(text2)});
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  // A new node stays in the line even when this build fails. It then has no views, and the next
  // lookup with the same key finds it and builds again.
  return FindOrBuildView(*node, context, line.view, data.flags, kind, result);
}

HRESULT FindOrBuildView(AppViewNode& node, ViewProcessContext& context,
                        const JuxLib::CJuxObject& view_definition, std::uint32_t flags,
                        std::uint64_t kind, CacheAppViewGuard** result) {
  // Any view of the node is eligible, since the node's key has already been matched.
  if (CacheAppViewGuard* valid =
          FindValidView(node.views, context, [](const CacheAppViewGuard&) { return true; })) {
    *result = valid;
    return S_OK;
  }
  return BuildAndAppend(
      node.views, node.value,
      [&](CacheAppViewGuard& view) {
        ViewSetup setup;
        InitAppViewSetup(&setup, context, node.object, node.value, node.text1.c_str(), 0,
                         &view.passed, CJuxValue());
        // The definition's switches, as every set-up reads them: an editing
        // view's cells take inputs.
        InitViewSetupBase(setup, context, view_definition, &view.passed, false);
        // Set after both init calls, so these values stand whatever the calls put there. The
        // conditions that fail during the build are recorded in the view's own list, which later
        // lookups check.
        setup.flags = flags;
        setup.failed = &view.failed;
        setup.values = ReadCommonAttributes(context);
        // Only a single-attribute view needs the zoom target, and failing to read it gives up the
        // new view.
        if ((flags & kSingleAttributeBranch) != 0) {
          if (const HRESULT hr = context.ReadZoomTarget(); FAILED(hr)) return hr;
        }
        return BuildAppView(setup, view, kind);
      },
      result);
}

HRESULT FindOrBuildObjectView(AppViewLine& line, ViewProcessContext& context,
                              CacheAppViewGuard** result, const CJuxValue& key_object) {
  AppViewLineData& data = *line.data;
  const ObjectIdentity identity = ObjectIdentity::FromObject(key_object);
  // The direct list mixes views of different key objects, so each is first compared by identity.
  if (CacheAppViewGuard* valid = FindValidView(
          data.direct_views, context,
          [&](const CacheAppViewGuard& view) { return view.key_identity == identity; })) {
    *result = valid;
    return S_OK;
  }
  return BuildAndAppend(
      data.direct_views, key_object,
      [&](CacheAppViewGuard& view) {
        ViewSetup setup;
        InitViewSetupBase(setup, context, line.view, &view.passed, false);
        setup.owner = key_object;
        setup.flags = data.flags;
        return ProcessApplicationViewView(setup, view, true, nullptr, data.flags);
      },
      result);
}

CJuxValue ReadCommonAttributes(const ViewProcessContext& context) {
  CJuxValue common;
  // The local parameters are searched first. The engine variables serve as fallback only when the
  // context has any.
  const CJuxValue* fallback = JuxLib::HasValue(context.variables) ? &context.variables : nullptr;
  // Most views name no common attributes: only an error entry is worth a trace.
  if (const HRESULT hr = LookupScopeEntry(context.parameters, "commonattributes", common, fallback);
      hr != OLE_E_BLANK) {
    DropResult("reading the common attributes", hr);
  }
  return common;
}

std::uint32_t GetCacheLimit_NodeViews() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetCacheLimit_NodeViews"), [] {
    return ReadCacheLimitSetting("OVTZIRK_CACHELIMIT_NODEVIEWS", kDefaultNodeViews);
  });
}

void DropSurplusViews(AppViewLineData& line, std::uint32_t bound) {
  // The bound applies to each node on its own: with a bound of 4, a line with three nodes can keep
  // 12 views, besides its direct ones.
  for (AppViewNode& node : line.nodes) DropOldest(node.views, bound);
  DropOldest(line.direct_views, bound);
}

void DropSurplusCachedViews() {
  // A running request may still use a pointer that a lookup handed out, and erasing the view would
  // leave it dangling.
  if (EngineCache::IsRequestRunning()) return;
  auto* cache =
      static_cast<CacheAppViews*>(GetEngineCacheData(GetEngineCacheIndexOf<CacheAppViews>()));
  if (cache == nullptr) return;
  const std::uint32_t bound = GetCacheLimit_NodeViews();
  for (const AppViewLine& line : cache->Lines()) {
    // A line whose entries were freed has no data. The line is const here, but the data it points
    // to is not, so the views can be dropped through it.
    if (line.data != nullptr) DropSurplusViews(*line.data, bound);
  }
}
