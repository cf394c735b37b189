// The search conditions a posted view carries into its query. Least form
// until the posted values reader reads them: a view has no query terms.
#pragma once

#include "com/hresult.h"

class AppView;
struct ViewProcessContext;

// Reads the query terms of `view` into its query. (viewtree/readviewquery.cpp)
HRESULT ReadViewQuery(AppView& view, ViewProcessContext& context);
