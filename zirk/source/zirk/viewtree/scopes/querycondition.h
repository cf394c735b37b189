// The conditions a search field shows: the one its attribute path has in
// the query record (QueryTextTerms::GetCondition, viewtree/scopes/queryterms.h)
// and the one of a free-text search field.
#pragma once

#include "viewtree/scopes/queryterms.h"

#include <string>

// The condition of a free-text search field, "$" standing for the field:
// with a search object that lists no search attributes (JUX.1.1.1.6350),
// "<JUX.1.1.1.38> CONTAINS <text>"; otherwise "$ LIKE <text>", followed by
// " OR <JUX.1.1.1.38> CONTAINS <text>" when the full text is searched too.
// The search text is quoted as a kernel string literal. S_OK.
// (viewtree/scopes/querycondition.cpp)
[[nodiscard]] HRESULT BuildTextSearchCondition(const QueryTextTerms& terms, std::string& text);
