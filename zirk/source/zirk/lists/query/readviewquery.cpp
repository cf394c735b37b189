#include "lists/query/readviewquery.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "lists/query/querytextparser.h"
#include "lists/query/viewqueryscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/tree/appview.h"

#include <string>

namespace {

std::string TargetHead(const ViewProcessContext& context) {
  const JuxLib::CJuxObject target = JuxLib::CJuxObject::FromValue(context.object.Scalar());
  return "SELECT objname FROM " + std::string(JuxLib::CJuxString::GetChars(target.GetReference()));
}

}  // namespace

HRESULT ParseKeptQuery(ViewProcessContext& context, QueryTextTerms& query, MissingQuery missing) {
  const JuxLib::CJuxValue text = GetStringVariable(context, "sys_query");
  const JuxLib::CJuxObject configuration = GetObjectVariable(context, "sys_queryconfig");
  std::string kept = JuxLib::HasValue(text) ? JuxLib::CJuxString::GetChars(text) : "";
  // Without a head the record would search every object of the kernel.
  if (kept.empty() && missing == MissingQuery::kTargetHead) kept = TargetHead(context);
  if (const HRESULT parsed = ParseQueryText(query, WytGuiBase::AnsiStr(kept.c_str()));
      FAILED(parsed)) {
    return parsed;
  }
  if (JuxLib::HasValue(configuration)) query.search_object = configuration;
  return S_OK;
}

HRESULT ReadViewQuery(AppView& view, ViewProcessContext& context, QueryTextTerms& query,
                      ViewQueryScope& scope) {
  if (!view.search_view) return S_OK;
  if (const HRESULT parsed = ParseKeptQuery(context, query); FAILED(parsed)) return parsed;
  JuxLib::CJuxValue values;
  if (const HRESULT built = query.GetFieldValues(values); FAILED(built)) return built;
  const HRESULT set =
      scope.transaction.SetVariable(*JuxRef_TxVarEngine(), kViewQuerySlot, *JuxRef_Dictionary(),
                                    JuxLib::CJuxValueArray::FromValue(values));
  if (SUCCEEDED(set)) scope.stored = true;
  return set;
}
