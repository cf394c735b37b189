// The search aspect of the view being shown: the application's, the one
// the kernel derives from the query, or the object's own.
#include "viewtree/guards/listsearch.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "lists/search/searchquery.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// `asked` is sent along because it tells which way a missing aspect was looked for.
void SendAspectInfo(bool asked, const CJuxObject& object, const CJuxObject& aspect,
                    const ViewProcessContext& context) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  // Leaves before the names are read, so an inactive module costs no kernel calls.
  if (!module.Active()) return;
  // The names are held in local strings because SendParams gets bare pointers into them.
  const std::string object_name = JuxLib::CJuxString::GetChars(object.GetName(context.transaction));
  const std::string aspect_name = JuxLib::CJuxString::GetChars(aspect.GetName(context.transaction));
  module.SendParams(kEventAspectInfo, kTelemetryLevelRequest, kTelemetrySingle,
                    {asked ? "true" : "false", object_name.c_str(), aspect_name.c_str()});
}

}  // namespace

CJuxValue GetSearchQueryText(const ViewProcessContext& context) {
  // With a query mode set, the context's own text is the answer even when it is empty; "sys_query"
  // is not looked at.
  if (context.query_mode != 0) return JuxLib::CJuxString::FromCStr(context.query_text.c_str());
  if (!context.scope.Scalar().IsDictionary()) return CJuxValue();
  return JuxLib::CJuxDictionary::FromValue(context.scope.Scalar()).GetEntryValue("sys_query");
}

// The variable "mosk_searchaspect" wins. Only without it does `asked` choose between the aspect
// derived from the query and the object's own. With neither the variable nor a current object, the
// result is a null aspect.
CJuxObject GetSearchAspect(const ViewProcessContext& context, bool asked) {
  CJuxObject aspect = GetObjectVariable(context, "mosk_searchaspect");
  const CJuxObject current = CJuxObject::FromValue(context.object.Scalar());
  if (JuxLib::IsNullValue(aspect.Scalar()) && JuxLib::HasValue(current)) {
    if (asked) {
      CJuxValue derived;
      // Without the kernel's answer the view has no aspect.
      DropResult("deriving the search aspect",
                 ObjectCallAction_QueryAspectOrCategory(current, context.transaction,
                                                        GetSearchQueryText(context), derived,
                                                        JuxLib::CJuxBoolean::FromBool(true))
                     .GetStatus());
      aspect = CJuxObject::FromValue(derived.Scalar());
    } else {
      aspect = current.GetAspect();
    }
  }
  // Reached on every path, so an aspect taken from the variable and a null one are reported too.
  SendAspectInfo(asked, current, aspect, context);
  return aspect;
}
