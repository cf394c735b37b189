/*
 * Both list preparation steps succeed at once, leaving the context unchanged.
 */
#include "viewtree/evaluation/valuelistcontext.h"

HRESULT ValueListContext::PrepareDisplayView(ViewProcessContext&) { return S_OK; }

HRESULT ValueListContext::PrepareColumns(ViewProcessContext&) { return S_OK; }
