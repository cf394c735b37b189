/*
 * Answers object searches as built-in actions: a handler takes the query from parameter 1, runs it
 * through CJuxRuntime in the call's transaction and writes the outcome to parameter 2. Neither can
 * be called by id until RegisterSearchAction has bound it.
 */
#include "juxlib/searchaction.h"

#include "juxlib/method.h"
#include "juxlib/search.h"

namespace JuxLib {
namespace {

HRESULT SearchObjectsAsync(ActionContext& call) {
  const CJuxValue query = GetParameterValue(call.method, 1);
  const CJuxSearchResult search =
      CJuxRuntime::SearchObjectsAsync(call.transaction, CJuxString::GetChars(query.Scalar()));
  return SetParameter(call.method, 2, CJuxObject(), search.ToValue());
}

HRESULT SearchObjects(ActionContext& call) {
  const CJuxValue query = GetParameterValue(call.method, 1);
  const CJuxValue found =
      CJuxRuntime::SearchObjects(call.transaction, CJuxString::GetChars(query.Scalar()));
  // Leaving before SetParameter keeps parameter 2 untouched on failure. The asynchronous handler
  // needs no such test, because its handle carries the status.
  if (FAILED(found.GetResult())) return found.GetResult();
  return SetParameter(call.method, 2, CJuxObject(), found);
}

}  // namespace

void RegisterSearchAction(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionSearchObjectsAsync, SearchObjectsAsync);
  registry.BindBuiltIn(kActionSearchObjects, SearchObjects);
}

}  // namespace JuxLib
