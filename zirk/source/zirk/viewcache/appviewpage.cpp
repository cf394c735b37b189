/*
 * Passes the context on and makes no use of the view.
 */
#include "viewcache/appviewpage.h"

#include "viewcache/htmlanswer.h"

HRESULT GenerateAppViewPage(const CacheAppViewGuard&, ViewProcessContext& context) {
  return WriteViewNotShown(context);
}
