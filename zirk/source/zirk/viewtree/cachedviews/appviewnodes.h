// The views of a line of the application-view cache: the view nodes, the
// direct views, their revalidation and building, and the bound on how many
// views a node or a direct line keeps.
//
// A cached view is valid while every guard of its failed-conditions list
// still answers 1 and every guard of its passed-conditions list 0. The
// oldest valid view wins; a guard that cannot answer ends the search and a
// new view is built and appended, the erring one staying behind it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/appviewline.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/cachedviews/appviewlinedata.h"

#include <cstdint>
#include <string_view>

// The node of `line` for the identity of `node_object` and the two texts,
// moved to the head, or a new node at the tail; then its view
// (FindOrBuildView with the line's view definition and flags).
[[nodiscard]] HRESULT FindObjectViewNode(AppViewLine& line, ViewProcessContext& context,
                                         CacheAppViewGuard** result,
                                         const JuxLib::CJuxValue& node_object,
                                         const JuxLib::CJuxValue& node_value,
                                         std::string_view text1, std::string_view text2,
                                         std::uint64_t kind);

// The oldest valid view of `node`, or a view of `view_definition` built for
// the node's object with `flags` and `kind` and appended (its key object
// the node's value). A failed build keeps nothing and is answered;
// E_OUTOFMEMORY when the view cannot be allocated.
[[nodiscard]] HRESULT FindOrBuildView(AppViewNode& node, ViewProcessContext& context,
                                      const JuxLib::CJuxObject& view_definition,
                                      std::uint32_t flags, std::uint64_t kind,
                                      CacheAppViewGuard** result);

// The oldest valid view of the direct line `line` built for the identity of
// `key_object`, or a new one built for it and appended.
[[nodiscard]] HRESULT FindOrBuildObjectView(AppViewLine& line, ViewProcessContext& context,
                                            CacheAppViewGuard** result,
                                            const JuxLib::CJuxValue& key_object);

// The scope variable "commonattributes" of the context's local variables,
// else of its engine variables; blank when neither holds it.
JuxLib::CJuxValue ReadCommonAttributes(const ViewProcessContext& context);

// How many views a node or a direct line keeps past a request start:
// OVTZIRK_CACHELIMIT_NODEVIEWS as a decimal number, read once per process;
// unset, unreadable or 0 gives 4.
std::uint32_t GetCacheLimit_NodeViews();

// Drops the oldest views of every node and of the direct list of `line`
// beyond `bound`.
void DropSurplusViews(AppViewLineData& line, std::uint32_t bound);

// At a request start: DropSurplusViews with GetCacheLimit_NodeViews over
// every line of the thread's application-view cache, unless a request runs
// on the thread (it may hold a view). Nothing when the thread has no cache.
void DropSurplusCachedViews();
