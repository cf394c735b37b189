// The query text of a posted search view: the head its record starts from,
// and the text the view leaves as "sys_query" for the steps after it (a
// branch's query step runs it: «found = Init(sys_query)»).
//
//   "SELECT objname FROM JUX.1.2000.1.21 WHERE\n.JUX.1.2000.1.42 = \"Minutes\""
//
// Least form: the head is the target's ("SELECT objname FROM " and its
// reference) whatever "sys_query" held before and whether or not the view
// has a query object; the fields posted again file their conditions anew.
#pragma once

#include "com/hresult.h"
#include "viewtree/scopes/queryterms.h"

#include <string>

struct ViewProcessContext;
struct ViewResult;

// Whether the posted view files a query text: a search view read as a
// whole (the context's mode flag 0), or one posted with a command.
bool FilesSearchQuery(const ViewProcessContext& context, const ViewResult& result);

// The head of the view's query text: "SELECT objname FROM " followed by the
// reference of the context's target object.
std::string SearchQueryHead(const ViewProcessContext& context);

// Sets "sys_query" of the request dictionary to the text `terms` build,
// blank when it is empty; the first failure.
[[nodiscard]] HRESULT KeepSearchQuery(ViewProcessContext& context, const QueryTextTerms& terms);
