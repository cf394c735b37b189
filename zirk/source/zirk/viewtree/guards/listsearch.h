// The search facet of the view being shown, as the list views determine
// it: for now the context variable "mosk_searchaspect"; the list views add
// its derivation from "sys_query" when it is asked for.
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

// The facet object; blank when there is none.
JuxLib::CJuxObject GetSearchAspect(const ViewProcessContext& context, bool asked);
