// The query a search view keeps between requests, read back when the view
// is shown again: its "sys_query" text parsed into the view's terms record
// and the first constant of each field condition handed to the kernel.
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <string>

class AppView;
struct QueryTextTerms;
struct ViewProcessContext;
struct ViewQueryScope;

// What a search view parses when it keeps no "sys_query": nothing (a view
// shown again), or, posted, the head the view gives (MissingQueryHead).
enum class MissingQuery : std::uint8_t { kNothing, kViewHead };

// The head of a search view that keeps no query text. Without a search
// object on `query`: "SELECT objname FROM " and the reference of the
// context's target. With one (the view's query object): "NOCHECK ", then
// "SCOPE('<address>') " when its scope (JuxRef_searchscope) is set, then
// "SELECT objname FROM " and the references of its classes
// (JuxRef_searchqueryclasses) joined by ",".
[[nodiscard]] std::string MissingQueryHead(const ViewProcessContext& context,
                                           const QueryTextTerms& query);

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
