// The building of an application view from its definition. Least form: a
// view of no pages.
#include "viewtree/cacheappviewguard.h"
#include "viewtree/viewsetup.h"

HRESULT BuildAppView(ViewSetup&, CacheAppViewGuard&, std::uint64_t) { return S_OK; }
