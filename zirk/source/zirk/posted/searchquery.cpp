/*
 * Decides whether a posted view leaves a query text, builds the head from the target's reference
 * and stores the finished text for later steps.
 */
#include "posted/searchquery.h"

#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/scopes/querytextbuilder.h"
#include "viewtree/tree/appview.h"

bool FilesSearchQuery(const ViewProcessContext& context, const ViewResult& result) {
  if (context.app_view == nullptr || !context.app_view->search_view) return false;
  return context.query_mode == 0 || JuxLib::HasValue(result.command);
}

std::string SearchQueryHead(const ViewProcessContext& context) {
  const JuxLib::CJuxObject target = JuxLib::CJuxObject::FromValue(context.object.Scalar());
  return "SELECT objname FROM " + std::string(JuxLib::CJuxString::GetChars(target.GetReference()));
}

HRESULT KeepSearchQuery(ViewProcessContext& context, const QueryTextTerms& terms) {
  std::string text;
  if (const HRESULT built = BuildQueryText(terms, text); FAILED(built)) return built;
  // An empty text becomes an unset value, and SetVariable is called all the same; a failed build
  // returns earlier and leaves "sys_query" as it was.
  const JuxLib::CJuxValue query =
      text.empty() ? JuxLib::CJuxValue() : JuxLib::CJuxString::FromCStr(text.c_str());
  return context.SetVariable("sys_query", query);
}
