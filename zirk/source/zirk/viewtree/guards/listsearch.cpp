/*
 * Reads the search aspect from a context variable.
 */
#include "viewtree/guards/listsearch.h"

#include "viewcache/viewprocesscontext.h"

JuxLib::CJuxObject GetSearchAspect(const ViewProcessContext& context, bool /*asked*/) {
  return GetObjectVariable(context, "mosk_searchaspect");
}
