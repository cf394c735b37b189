// The query text of a search view written from its terms record
// (viewtree/scopes/queryterms.h), the format the query text parser reads
// back (lists/query/querytextparser.h):
//
//   SELECT objname FROM Object WHERE
//    (.title LIKE "a*" OR JUX.1.1.1.38 CONTAINS "a*") AND
//   .pages > 3 AND
//   /* TERM BEGIN JUX.1.500.1.90 */
//   .owner = "JUX.1.500.1.12"
//   /* TERM END */
//
// The free text of the search object comes first, then each field
// condition with its path in place of "$", then each stored term in its
// comment block. Search texts are quoted with WytGuiBase::ExtendedQuote.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>
#include <string_view>

struct QueryTextTerms;

// Writes the query text of `terms` into `text`: the head (the record's base
// text, "SELECT objname FROM Object" when it is empty) and, when anything
// follows, " WHERE\n" (no blank after a blank; nothing when the head holds
// "WHERE" already) and the elements, the first after a blank, the others
// after " AND\n":
//  - with a search object and a search text, " (" and the alternatives
//    joined by " OR\n" and ")": per search attribute (JUX.1.1.1.6350) with a
//    path, the path, " = " (when it ends in JUX.1.1.1.2395) or " LIKE ",
//    and the quoted text; with the full text or without search attributes,
//    " <JUX.1.1.1.38> CONTAINS " and the quoted text; when neither gives
//    one, a condition no object meets ("objaddress = \"JUX.1.1.1.1\"");
//  - each non-empty condition with every "$" outside its double-quoted
//    strings replaced by its attribute path text;
//  - each stored term with a text (GetTermQueryText) in a
//    "/* TERM BEGIN <address> */" ... "/* TERM END */" block.
// Always S_OK. (lists/query/querytextbuilder.cpp)
[[nodiscard]] HRESULT BuildQueryText(const QueryTextTerms& terms, std::string& text);

// The condition text stored with a term object: the content (JUX.1.1.1.77)
// of its aggregate JUX.1.1.1.8072, as a string; blank without either.
JuxLib::CJuxValue GetTermQueryText(const QueryTextTerms& terms, const JuxLib::CJuxObject& term);

// The condition of a free-text search field, "$" standing for the field:
// with a search object that lists no search attributes (JUX.1.1.1.6350),
// "<JUX.1.1.1.38> CONTAINS <text>"; otherwise "$ LIKE <text>", followed by
// " OR <JUX.1.1.1.38> CONTAINS <text>" when the full text is searched too.
// The search text is quoted as in BuildQueryText. S_OK.
[[nodiscard]] HRESULT BuildTextSearchCondition(const QueryTextTerms& terms, std::string& text);

// `condition` with each "$" outside its double-quoted strings replaced by
// `path`. A quote ends a string unless an odd number of backslashes stands
// before it, so a literal that ends in a backslash ("a\\") ends there.
std::string PlaceConditionPath(std::string_view condition, std::string_view path);
