// The search conditions a posted view carries into its query. Least form
// until the posted values reader reads them: a view has no query terms.
#pragma once

#include "com/hresult.h"

class AppView;
struct QueryTextTerms;
struct ViewProcessContext;
struct ViewQueryScope;

// Reads the query terms of `view` into `object_context`,
// storing them in the transaction under `scope`.
// (generation/pipeline/readviewquery.cpp)
[[nodiscard]] HRESULT ReadViewQuery(AppView& view, ViewProcessContext& context,
                                    QueryTextTerms& object_context, ViewQueryScope& scope);
