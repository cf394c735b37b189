// The search aspect of the view being shown, as the list views determine
// it: the context variable "mosk_searchaspect" when the application set
// one; else, for the current object, the aspect the kernel derives from the
// view's query (JUX.1.1001.1.435040) when `asked`, or the object's own.
// Sends the "Aspect Info" event. (lists/search/listsearch.cpp)
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

// The facet object; blank when there is none.
JuxLib::CJuxObject GetSearchAspect(const ViewProcessContext& context, bool asked);
