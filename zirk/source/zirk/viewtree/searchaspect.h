// The search aspect of the view being shown, as the list views determine
// it. Least form: the context variable "mosk_searchaspect"; the list views
// add its derivation from "sys_query" when it is asked for.
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

// The aspect object; blank when there is none.
JuxLib::CJuxObject GetSearchAspect(const ViewProcessContext& context, bool asked);
