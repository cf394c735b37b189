/*
 * Answers a request for a custom control with E_NOTIMPL, using neither argument.
 */
#include "viewtree/controlfromcache.h"

HRESULT CreateCustomControl(VC&, ViewProcessContext&) { return E_NOTIMPL; }
