#include "viewtree/records/pageobject.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/records/explanations.h"
#include "viewtree/records/objectexplanations.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

HRESULT SetupPageObject(Page& page, ViewProcessContext& context, AppView& view,
                        const JuxLib::CJuxValue& object, bool with_explanations) {
  page.page_object = object;
  if (!with_explanations) return S_OK;
  const HRESULT result =
      CollectObjectExplanations(page.explanations, context, view.explanation_roots, object, object,
                                JuxLib::CJuxValue(), false);
  if (FAILED(result)) return result;
  const JuxLib::CJuxValue context_value =
      view.context_value != nullptr ? *view.context_value : JuxLib::CJuxValue();
  return BuildExplanationAggregates(page.explanations, context.transaction, view.view_definition,
                                    JuxLib::CJuxValue(), context_value);
}

bool IsFormPage(const JuxLib::CJuxValue& value) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
  return JuxLib::HasValue(object) && object.HasClass(*JuxRef_FormPage()).ToBoolean();
}
