// Whether the view being generated shows a search result, and whether the
// branch that runs adds to one: a view of a search-result object
// (JUX.1.1.1.1943), and a "sys_branchexpr" variable that is a text holding
// "SEARCHRESULT_ADD:".
#pragma once

struct ViewProcessContext;

// Sets the context's `search_result` and `add_to_search_result` anew and
// answers the first.
bool CheckSearchResultView(ViewProcessContext& context);
