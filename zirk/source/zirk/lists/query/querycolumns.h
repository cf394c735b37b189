// The answer of the "query columns" use case: the display view whose
// columns the range and pattern conditions of a parsed query name.
#pragma once

#include "h/juxvaluearray.h"
#include "viewtree/scopes/queryterms.h"

// `display_views` becomes empty, or, when `terms` has columns, the one
// display view (JUX.1.1.1.642) whose columns they are. S_OK, or the failure
// of making it, when nothing is appended.
[[nodiscard]] HRESULT GetQueryColumnsResult(const QueryTextTerms& terms,
                                            JuxLib::CJuxValueArray& display_views);
