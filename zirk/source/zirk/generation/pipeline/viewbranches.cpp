#include "generation/pipeline/viewbranches.h"

HRESULT WriteViewBranches(AppView&, ViewProcessContext&, Page*, bool, bool) { return S_OK; }
