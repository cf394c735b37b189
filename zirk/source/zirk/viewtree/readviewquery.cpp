/*
 * Answers S_OK and leaves the view and the context unchanged.
 */
#include "viewtree/readviewquery.h"

HRESULT ReadViewQuery(AppView&, ViewProcessContext&) { return S_OK; }
