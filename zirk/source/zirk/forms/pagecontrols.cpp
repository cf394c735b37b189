#include "forms/pagecontrols.h"

HRESULT WritePageControls(Page&, ViewProcessContext&, VCSingle&, bool, bool) { return S_OK; }
