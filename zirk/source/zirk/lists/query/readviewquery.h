// The query a search view keeps between requests, read back when the view
// is shown again: its "sys_query" text parsed into the view's terms record
// and the first constant of each field condition handed to the kernel.
#pragma once

#include "com/hresult.h"

#include <cstdint>

class AppView;
struct QueryTextTerms;
struct ViewProcessContext;
struct ViewQueryScope;

// What a search view parses when it keeps no "sys_query": nothing (a view
// shown again), or, posted, the head its target gives: "SELECT objname FROM "
// and the target object's reference. (Least form: a view with a query
// object gets that head too, not its classes and scope.)
enum class MissingQuery : std::uint8_t { kNothing, kTargetHead };

// Parses the context's text variable "sys_query" into `query`
// (lists/query/querytextparser.h); on success the object variable
// "sys_queryconfig", when set, becomes the record's search object (a view
// shown for the first time keeps its own). The parse's result.
// (lists/query/readviewquery.cpp)
[[nodiscard]] HRESULT ParseKeptQuery(ViewProcessContext& context, QueryTextTerms& query,
                                     MissingQuery missing = MissingQuery::kNothing);

// For a search view (AppView::search_view): parses the kept query
// (ParseKeptQuery). Then the field values of the conditions
// (QueryTextTerms::GetFieldValues) go, as a one-element dictionary list,
// into the engine's transaction variable 5 of `scope`'s transaction, and
// `scope.stored` is set so that the scope empties it again. S_OK for any
// other view; else the failure of parsing or of setting the variable.
[[nodiscard]] HRESULT ReadViewQuery(AppView& view, ViewProcessContext& context,
                                    QueryTextTerms& query, ViewQueryScope& scope);
