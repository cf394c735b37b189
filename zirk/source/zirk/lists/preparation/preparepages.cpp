// The preparation of an application view for a request: its position
// state and change marks cleared, the zoom target read, the control
// containers of its areas prepared (the page document, then the portal or
// the flat view and the task pane), its breadcrumb recorded, its branch
// conditions and properties evaluated again, its cached values blanked and
// its pages' conditions decided.
#include "viewtree/openpage/preparepages.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/expressions/parsedexpression.h"
#include "lists/preparation/scopecondition.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/branches/rebuildaccesskeys.h"
#include "viewtree/evaluation/viewhint.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/appview.h"

#include <vector>

namespace {

using JuxLib::CJuxValue;

// The view's option bits: 1 leaves the mandatory rules unevaluated, 7 the
// view zooms into an attribute.
constexpr std::uint32_t kViewOptionFlag = 0x2;
constexpr std::uint32_t kZoomOption = 0x80;
constexpr std::int32_t kBreadcrumbProperty = 61;

// The area trees in their order, as the view has them; the first failure
// stops the rest.
HRESULT PrepareAreaTrees(AppView& view, ViewProcessContext& context, bool output) {
  HRESULT result = PreparePageTree(view.document, context, output, 1);
  if (FAILED(result)) return result;
  if (view.portal) return PreparePageTree(view.portal_writer, context, output, 1);
  if (view.no_flat_view) return result;
  result = PreparePageTree(view.flat_view, context, output, 1);
  if (SUCCEEDED(result) && view.task_values.GetCount() != 0) {
    result = PreparePageTree(view.task, context, output, 1);
  }
  return result;
}

// A view whose property 61 asks for it records the trail that leads to it
// in its state, following the context object on a page; whatever the
// preparation's result.
void RecordBreadcrumb(AppView& view, ViewProcessContext& context, bool output) {
  CJuxValue flag;
  if (FAILED(view.GetPropertyFlag(&context, kBreadcrumbProperty, &flag)) || !flag.ToBoolean()) {
    return;
  }
  CJuxValue state;
  HRESULT recorded = view.GetState(&context, &state);
  if (SUCCEEDED(recorded)) recorded = context.BuildBreadcrumb(state, output);
  DropResult("recording the view's breadcrumb", recorded);
}

// The view's branches with a kernel condition decided for the request;
// when one is shown or hidden anew, the keys are settled again so that
// only shown branches hold one. The first failure ends the walk and
// leaves the keys.
HRESULT EvaluateBranchConditions(AppView& view, ViewProcessContext& context) {
  bool changed = false;
  for (auto* node = view.template_branches.GetHead(); node != nullptr; node = node->next) {
    TemplateBranch& branch = *node->element;
    if (!branch.has_condition || branch.uses_row_value || !IsParsed(branch.condition)) continue;
    bool shown = branch.shown;
    const HRESULT evaluated = EvaluateScopeCondition(context, branch.condition, view.object, shown);
    if (FAILED(evaluated)) return evaluated;
    changed |= shown != branch.shown;
    branch.shown = shown;
  }
  if (changed) RebuildAccessKeys(view.template_branches, view.access_keys);
  return S_OK;
}

// Each property entry of the view is evaluated again and applied; the
// first failure ends the walk.
HRESULT ApplyViewProperties(AppView& view, ViewProcessContext& context) {
  for (auto* node = view.properties.GetHead(); node != nullptr; node = node->next) {
    ItemProperty& entry = *node->element;
    HRESULT result = EvaluatePropertyHint(entry, context, view.object, nullptr);
    if (SUCCEEDED(result)) result = ApplyPageProperty(view, entry);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

bool IsSpecialFormPage(const CJuxValue& object) {
  return JuxLib::HasValue(object) &&
         JuxLib::CJuxObject::FromValue(object).HasClass(*JuxRef_SpecialFormPage()).ToBoolean();
}

void BlankCachedValues(AppView& view) {
  for (AppView::CachedValues& cached : view.cached_values) {
    JuxLib::SetStatusValue(cached.first, OLE_E_BLANK);
    JuxLib::SetStatusValue(cached.second, OLE_E_BLANK);
  }
}

// Decides each page's condition; the pages shown then choose their nested
// pages: those of a shown page stay, those of a hidden page go, the others
// ask their own display expressions. The first failure of a condition
// stops both.
HRESULT DecidePageConditions(AppView& view, ViewProcessContext& context) {
  JuxLib::CJuxValueArray shown;
  JuxLib::CJuxValueArray hidden;
  std::vector<Page*> shown_pages;
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    Page& page = *node->element;
    if (const HRESULT hr = page.EvaluateConditionAndTexts(context, context.object, nullptr);
        FAILED(hr)) {
      return hr;
    }
    if (IsSpecialFormPage(page.page_object)) context.special_page = true;
    JuxLib::CJuxValueArray& side = page.result ? shown : hidden;
    if (const HRESULT hr = side.Append(page.page_object); FAILED(hr)) return hr;
    if (page.result) shown_pages.push_back(&page);
  }
  for (Page* page : shown_pages) {
    if (page->pages.GetCount() != 0) SelectVisibleChildren(*page, context, shown, hidden);
  }
  return S_OK;
}

}  // namespace

HRESULT PreparePages(AppView& view, ViewProcessContext& context, bool for_page) {
  view.ResetPosition();
  for (AppView::ChangeMarker& marker : view.change_markers) {
    if (marker.present) marker.changed = false;
  }
  if (view.unique_attributes) view.shown_attributes.Clear();
  context.view_option = (view.options & kViewOptionFlag) != 0;
  HRESULT result = S_OK;
  if ((view.options & kZoomOption) != 0) result = context.ReadZoomTarget();
  if (view.portal) context.portal = true;
  // An area whose control cannot be made keeps the failure in its state:
  // the writer that uses the area later answers it, and a view whose areas
  // are not written (a posted view, a portal switch without portal) does
  // not fail for them.
  if (SUCCEEDED(result)) {
    DropResult("preparing the view's areas", PrepareAreaTrees(view, context, for_page));
  }
  RecordBreadcrumb(view, context, for_page);
  if (SUCCEEDED(result)) result = EvaluateBranchConditions(view, context);
  if (SUCCEEDED(result)) result = ApplyViewProperties(view, context);
  if (for_page) BlankCachedValues(view);
  context.access_keys = view.access_keys.in_use;
  if (context.page_condition) {
    context.page_condition = false;
    if (SUCCEEDED(result)) result = DecidePageConditions(view, context);
  }
  context.counter_value = JuxLib::CJuxInteger::FromInt64(0);
  return result;
}
