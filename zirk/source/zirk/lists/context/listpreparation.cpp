#include "lists/context/valuelistcontext.h"

HRESULT ValueListContext::PrepareDisplayView(ViewProcessContext&) { return S_OK; }

HRESULT ValueListContext::PrepareColumns(ViewProcessContext&) { return S_OK; }
