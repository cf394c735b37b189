/*
 * Looks up a cached application view and searches its pages for the first shown one with an item
 * defined by a given view object, whose caption becomes the answer. FindView makes the context and
 * gets the tree; FindViewInTree does the search and can be called directly on a tree at hand. The
 * context's engine service must be set before the search, because the page scope binds the view
 * and context in it.
 */
#include "viewtree/lookup/findview.h"

#include "h/enginetelemetry.h"
#include "state/servicecache.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/item/item.h"
#include "viewtree/lookup/contextobjectkind.h"
#include "viewtree/lookup/viewusecase.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/tree/viewdefinitionrecord.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Whether the page has something to show for the context's object: S_OK
// when it has, S_FALSE when not, else the failure of its condition or check.
HRESULT CheckPageShown(Page& page, ViewProcessContext& context, const AppView& view) {
  if (const HRESULT hr = page.EvaluateConditionAndTexts(context, context.object, nullptr);
      FAILED(hr)) {
    return hr;
  }
  // A view without a definition record has its pages checked.
  const bool check_pages = view.definition_record == nullptr || view.definition_record->check_pages;
  return page.CheckVisible(context, check_pages, ResolveContextObjectKind(view, context),
                           view.page_check_value.ToBoolean(), false);
}

bool HasItemDefinedBy(const Page& page, const CJuxObject& view) {
  for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
    if (node->element->definition == view) return true;
  }
  return false;
}

HRESULT RenderCaption(Page& page, const ViewProcessContext& context, CJuxValue* text) {
  WytGuiBase::AnsiStr rendered;
  const HRESULT hr = page.caption.RenderEntriesToText(ViewTemplateContext(context), rendered);
  if (FAILED(hr)) return hr;
  *text = JuxLib::CJuxString::FromAnsiStr(rendered);
  return S_OK;
}

}  // namespace

HRESULT FindView(const ViewUseCase& use_case, std::string_view node_text, const CJuxValue& object,
                 const CJuxObject& view, CJuxValue* text) {
  // The text is blanked ahead of the lookup, so a failed lookup leaves no earlier caption behind.
  if (text == nullptr) return E_POINTER;
  *text = CJuxValue();
  TimedEvent timed = TimeEngineOperation<kEventFindView>();
  timed.BeginObjects({view.GetID()});
  ViewProcessContext context = use_case.MakeContext(object);
  context.engine_service = GetServiceCache()->Service();
  CacheAppViewGuard* app_view = nullptr;
  const HRESULT hr = GetCacheAppViews()->GetAppView(context, use_case.view_definition, node_text,
                                                    nullptr, &app_view);
  if (FAILED(hr)) return hr;
  return FindViewInTree(*app_view, context, view, text);
}

HRESULT FindViewInTree(AppView& app_view, ViewProcessContext& context, const CJuxObject& view,
                       CJuxValue* text) {
  if (text == nullptr) return E_POINTER;
  // The page checks prepare items, whose expressions reach the view and the
  // context through the engine service object.
  const ViewPageScope bound(context, &app_view);
  HRESULT hr = S_OK;
  for (auto* node = app_view.pages.GetHead(); node != nullptr; node = node->next) {
    Page& page = *node->element;
    hr = CheckPageShown(page, context, app_view);
    // S_FALSE is a success code too, so only an exact S_OK counts as shown. A failed check does
    // not stop the loop: a later page can still match, and its result replaces the failure.
    if (hr == S_OK && HasItemDefinedBy(page, view)) return RenderCaption(page, context, text);
  }
  return hr;
}
