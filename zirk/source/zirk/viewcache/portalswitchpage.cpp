/*
 * Answers a switch to a portal page with the fixed not-shown page, whatever page object and values
 * it is given.
 */
#include "viewcache/portalswitchpage.h"

#include "viewcache/htmlanswer.h"

HRESULT WritePortalSwitchPage(const CacheAppViewGuard&, ViewProcessContext& context,
                              const JuxLib::CJuxObject&, const JuxLib::CJuxValue&,
                              const JuxLib::CJuxValue&) {
  return WriteViewNotShown(context);
}
