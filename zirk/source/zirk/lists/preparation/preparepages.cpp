#include "viewtree/openpage/preparepages.h"

HRESULT PreparePages(AppView&, ViewProcessContext&, bool) { return S_OK; }
