// The lookup of the built-in and custom control caches, in the least form
// that finds, keeps and builds definitions; the view tree completes it with
// the controls a definition creates.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "state/cachedcontrol.h"

#include <list>
#include <memory>

struct CachedControlRequest {
  CachedControlKey key;
  const void* marker = nullptr;
  // The caller's or the view context's refusal of the cache.
  bool no_cache = false;
};

// The definition found or built: one the cache keeps, or one for this use
// alone.
struct CachedControl {
  CachedControlDefinition* definition = nullptr;
  std::unique_ptr<CachedControlDefinition> used_once;
};

// Looks for a definition when caching is allowed (the request does not
// refuse it and the second object's JUX.1.1.1.23015 is not true): the
// same definition object, its change date equal to the second, equal
// texts, the caller's marker not among its markers, the same second object
// (when given) and equal dictionaries (when either is given); a match moves
// to the head. Otherwise builds one: put at the head when caching is
// allowed, else handed out for one use.
HRESULT FindOrBuildCachedControl(std::list<CachedControlDefinition>& cache,
                                 const JuxLib::CJuxTransaction& transaction,
                                 const CachedControlRequest& request, CachedControl* result);
