/*
 * Brings a search view's kept query from the context's variables into its terms record and on to
 * the kernel. ReadViewQuery parses through ParseKeptQuery, lets the record work out its field
 * values and stores them in the scope's transaction, where ViewQueryScope::Leave empties them
 * again. ParseKeptQuery falls back on MissingQueryHead only for a caller that passes kViewHead,
 * which ReadViewQuery does not.
 */
#include "lists/query/readviewquery.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"
#include "lists/query/querytextparser.h"
#include "lists/query/viewqueryscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/tree/appview.h"

#include <cstdint>
#include <string>

namespace {

std::string ReferenceOf(const JuxLib::CJuxObject& object) {
  return JuxLib::CJuxString::GetChars(object.GetReference());
}

// The classes of the view's query object, read in its scope when it names
// one; the kernel's checks of the class list are left off ("NOCHECK").
std::string QueryObjectHead(const QueryTextTerms& query) {
  const JuxLib::CJuxObject query_object =
      JuxLib::CJuxObject::FromValue(query.search_object.Scalar());
  std::string head = "NOCHECK ";
  const JuxLib::CJuxObject scope = JuxLib::CJuxObject::FromValue(
      query_object.GetAttributeValue(query.transaction, *JuxRef_searchscope()));
  if (JuxLib::HasValue(scope)) {
    head += "SCOPE('" + std::string(JuxLib::CJuxString::GetChars(scope.GetAddress())) + "') ";
  }
  head += "SELECT objname FROM ";
  const JuxLib::CJuxValue classes =
      query_object.GetAttribute(query.transaction, *JuxRef_searchqueryclasses());
  // Two classes give "A,B"; a query object without classes leaves the head ending in "FROM ".
  for (std::uint32_t i = 0; i < classes.GetValueCount(); ++i) {
    if (i > 0) head += ',';
    head += ReferenceOf(JuxLib::CJuxObject::FromValue(JuxLib::GetListElement(classes, i)));
  }
  return head;
}

}  // namespace

std::string MissingQueryHead(const ViewProcessContext& context, const QueryTextTerms& query) {
  if (JuxLib::HasValue(query.search_object)) return QueryObjectHead(query);
  return "SELECT objname FROM " +
         ReferenceOf(JuxLib::CJuxObject::FromValue(context.object.Scalar()));
}

HRESULT ParseKeptQuery(ViewProcessContext& context, QueryTextTerms& query, MissingQuery missing) {
  const JuxLib::CJuxValue text = GetStringVariable(context, "sys_query");
  const JuxLib::CJuxObject configuration = GetObjectVariable(context, "sys_queryconfig");
  // An unset variable and an empty text are treated alike from here on.
  std::string kept = JuxLib::HasValue(text) ? JuxLib::CJuxString::GetChars(text) : "";
  // Without a head the record would search every object of the kernel.
  if (kept.empty() && missing == MissingQuery::kViewHead) kept = MissingQueryHead(context, query);
  if (const HRESULT parsed = ParseQueryText(query, WytGuiBase::AnsiStr(kept.c_str()));
      FAILED(parsed)) {
    return parsed;
  }
  // Set only after the parse, which reads the free text, and builds a missing head, with the
  // search object the record came with. A failed parse leaves that object in place.
  if (JuxLib::HasValue(configuration)) query.search_object = configuration;
  return S_OK;
}

HRESULT ReadViewQuery(AppView& view, ViewProcessContext& context, QueryTextTerms& query,
                      ViewQueryScope& scope) {
  // Any other view leaves the record, the transaction and `scope` untouched.
  if (!view.search_view) return S_OK;
  if (const HRESULT parsed = ParseKeptQuery(context, query); FAILED(parsed)) return parsed;
  JuxLib::CJuxValue values;
  if (const HRESULT built = query.GetFieldValues(values); FAILED(built)) return built;
  const HRESULT set =
      scope.transaction.SetVariable(*JuxRef_TxVarEngine(), kViewQuerySlot, *JuxRef_Dictionary(),
                                    JuxLib::CJuxValueArray::FromValue(values));
  // Set only once the variable holds the values, so that after a failure the scope does not write
  // to the slot.
  if (SUCCEEDED(set)) scope.stored = true;
  return set;
}
