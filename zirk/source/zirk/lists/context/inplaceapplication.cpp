/*
 * Finds the in-place editor for a value by building an expression text, evaluating it on the
 * target and reading the answer as an editor. A step that fails ends the search without an error.
 * The caller gets S_OK in every case and learns from the editor alone whether one was found.
 */
#include "h/enginetelemetry.h"
#include "language/expressions/expressiontext.h"
#include "lists/context/valuelistcontext.h"
#include "state/expressioncache.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/inplaceeditor.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

HRESULT ValueListContext::GetInplaceApplication(ViewProcessContext& view_context,
                                                const CJuxValue& target,
                                                const CJuxValue& object_class,
                                                const CJuxValue& attribute_definition,
                                                const CJuxValueArray& path, InplaceEditor& editor) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextGetInplaceApplication>();
  if (timed.Wanted()) {
    timed.BeginObjects(
        {CJuxObject::FromValue(target).GetID(), CJuxObject::FromValue(object_class).GetID(),
         CJuxObject::FromValue(attribute_definition).GetID(), CJuxObject::FromValue(path).GetID()});
  }
  // Blanked first, because the early returns below leave the editor as it is.
  editor = InplaceEditor();
  std::string text;
  if (!BuildInplaceEditorExpression(object_class, attribute_definition, path, text)) return S_OK;

  // The expression sees the class, the attribute and the path under these three names; if one
  // cannot be set, nothing is evaluated.
  JuxLib::CJuxDictionary scope = JuxLib::CJuxDictionary::Create();
  if (FAILED(scope.SetEntry("objclass", object_class)) ||
      FAILED(scope.SetEntry("attrdef", attribute_definition)) ||
      FAILED(scope.SetEntry("path", path))) {
    return S_OK;
  }
  CJuxValue answer;
  // The cache reference is held until the evaluation is over, since the expression evaluated comes
  // from its lookup.
  EngineCacheRef<ExpressionCache> cache = GetExpressionCache();
  if (FAILED(EvaluateCachedExpression(cache->Lookup(text), view_context.transaction, CJuxValue(),
                                      scope, target, CJuxValue(), &answer))) {
    return S_OK;
  }
  editor = ReadInplaceEditorAnswer(answer);
  return S_OK;
}
