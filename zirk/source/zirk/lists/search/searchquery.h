// The query text of the search view being shown, as the search aspect and
// the template category are derived from it.
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

// The context's own query text when its query mode is set, else the scope
// entry "sys_query". (lists/search/listsearch.cpp)
JuxLib::CJuxValue GetSearchQueryText(const ViewProcessContext& context);
