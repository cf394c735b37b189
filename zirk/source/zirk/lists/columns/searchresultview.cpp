/*
 * Reads two independent facts off the context, the class of its object and the text of the running
 * branch, and leaves them as flags for later steps.
 */
#include "lists/columns/searchresultview.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"

#include <string_view>

namespace {

bool AddsToSearchResult(const ViewProcessContext& context) {
  JuxLib::CJuxValue branch_expression;
  if (FAILED(context.GetVariable("sys_branchexpr", &branch_expression))) return false;
  // A missing variable or a list of texts is no single string and answers false before the
  // conversion.
  if (branch_expression.GetType() != JuxLib::CJuxType::STRING) return false;
  const WytGuiBase::AnsiStr text = JuxLib::CJuxString::ToAnsiStr(branch_expression);
  return text.View().find("SEARCHRESULT_ADD:") != std::string_view::npos;
}

}  // namespace

bool CheckSearchResultView(ViewProcessContext& context) {
  context.search_result = false;
  context.add_to_search_result = false;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(context.object);
  context.search_result =
      JuxLib::HasValue(object) && object.HasClass(*JuxRef_SearchResult()).ToBoolean();
  context.add_to_search_result = AddsToSearchResult(context);
  return context.search_result;
}
