// The query text of a search view written from its terms record
// (viewtree/scopes/queryterms.h), the format the query text parser reads
// back (generation/objectusecases/querytextparser.h):
//
//   SELECT objname FROM Object WHERE
//    .JUX.1.500.1.7 = 3 AND
//   .JUX.1.500.1.8 LIKE "a*"
//
// Least form until search views are read back: the head and the field
// conditions; the free-text search and the stored terms are not written
// yet.
#pragma once

#include "com/hresult.h"

#include <string>

struct QueryTextTerms;

// Writes the query text of `terms` into `text`: the head (the record's base
// text, "SELECT objname FROM Object" when it is empty), then, when a
// condition is not empty, " WHERE\n" (no blank after a blank; nothing when
// the head holds "WHERE" already) and the conditions joined by " AND\n",
// the first after a blank, each with every "$" outside its double-quoted
// strings replaced by its attribute path text (\" does not end a string).
// Always S_OK. (viewtree/scopes/querytextbuilder.cpp)
[[nodiscard]] HRESULT BuildQueryText(const QueryTextTerms& terms, std::string& text);
