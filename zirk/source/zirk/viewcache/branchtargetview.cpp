/*
 * Writes the same page whatever view or switches the caller passes.
 */
#include "viewcache/branchtargetview.h"

#include "viewcache/htmlanswer.h"

HRESULT WriteBranchTargetView(const CacheAppViewGuard&, ViewProcessContext& context, bool, bool,
                              JuxLib::CJuxValue&) {
  return WriteViewNotShown(context);
}
