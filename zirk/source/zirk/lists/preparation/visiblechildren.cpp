// The nested pages a page shows in this request: decided by the pages
// shown and hidden at the view's level, else by each page object's own
// display expression.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/juxtoolsexpression.h"
#include "lists/preparation/scopecondition.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/tree/page.h"

namespace {

using JuxLib::CJuxValue;

// The display expression of `object` lets it be shown for `owner`; an
// object without one, or whose expression does not parse, finds no scope
// or fails, is shown.
bool DisplayExpressionShows(ViewProcessContext& context, const CJuxValue& owner,
                            const JuxLib::CJuxObject& object) {
  const JuxLib::CJuxValueArray lines =
      ObjectGetStringList_displayexpression(object, context.transaction);
  if (lines.GetCount() == 0) return true;
  const JuxLib::CJuxExpression expression =
      JuxTools::GetKernelExpression(lines, JuxLib::kParseCompile);
  if (FAILED(expression.GetStatus())) return true;
  bool shows = true;
  const HRESULT evaluated = EvaluateScopeCondition(context, expression, owner, shows);
  // An expression that fails to evaluate shows the page rather than lose it.
  return FAILED(evaluated) || shows;
}

bool Contains(const JuxLib::CJuxValueArray& objects, const CJuxValue& object) {
  return JuxLib::ValueArrayFindObject(objects, object, 0) != JuxLib::kNotFound;
}

}  // namespace

void SelectVisibleChildren(Page& page, ViewProcessContext& context,
                           const JuxLib::CJuxValueArray& shown,
                           const JuxLib::CJuxValueArray& hidden) {
  page.visible_children.clear();
  for (auto* node = page.pages.GetHead(); node != nullptr; node = node->next) {
    Page& child = *node->element;
    const CJuxValue& object = child.page_object;
    const bool visible =
        Contains(shown, object) ||
        (!Contains(hidden, object) &&
         DisplayExpressionShows(context, page.page_object, JuxLib::CJuxObject::FromValue(object)));
    if (visible) page.visible_children.push_back(&child);
  }
}
