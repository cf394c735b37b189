// The building of an application view from its definition: one page per
// page object the user may see (the definition itself for a view that is no
// application form), each with the items of its object's item definitions
// (each taking the view's properties that apply to it), the view's template
// branches, and the guards the build depended on.
#include "forms/definitionpage.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/branches/accesskeys.h"
#include "viewtree/branches/branchorder.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/guards/filterobjectswithguards.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/listsearch.h"
#include "viewtree/guards/multlangguard.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/viewsetup.h"
#include "wytgui/trace.h"

#include <memory>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// A set-up started for the cache records into the lists of the view it
// builds.
void RecordIntoView(ViewSetup& setup, CacheAppViewGuard& view) {
  if (setup.passed == nullptr) setup.passed = &view.passed;
  if (setup.failed == nullptr) setup.failed = &view.failed;
}

// The objects the pages are built from: the page list of an application
// form, filtered by what the user may see; otherwise the definition alone.
HRESULT PageObjects(ViewSetup& setup, CJuxValue& objects) {
  const CJuxObject& definition = setup.view_definition;
  if (!definition.HasClass(*JuxRef_ApplicationForm()).ToBoolean()) {
    JuxLib::CJuxValueArray single;
    const HRESULT appended = single.Append(definition);
    objects = single;
    return appended;
  }
  objects = ObjectGetObjectList_viewpages(definition, setup.transaction);
  return FilterObjectsWithGuards(setup, setup.owner, objects, false);
}

// A form page shows the form the kernel chooses for the context's object:
// the choice is recorded with the object's class.
HRESULT RecordFormGuard(ViewSetup& setup, const CJuxObject& page_object) {
  if (!page_object.HasClass(*JuxRef_FormPage()).ToBoolean()) return S_OK;
  ViewProcessContext& context = *setup.context;
  const CJuxObject object = CJuxObject::FromValue(context.object.Scalar());
  const CJuxObject object_class = JuxLib::HasValue(object) ? object.GetClass() : CJuxObject();
  CheckFormGuard guard(page_object, CJuxValue(), CJuxValue(), object_class);
  if (const HRESULT hr = guard.Evaluate(context, &guard.recorded_form); FAILED(hr)) return hr;
  return AddViewGuard(setup, guard);
}

HRESULT BuildPage(ViewSetup& setup, AppView& view, const CJuxObject& page_object) {
  auto page = std::make_unique<Page>();
  page->page_object = page_object;
  if (!view.pages.Append(page.get())) return E_OUTOFMEMORY;
  Page& built = *page.release();
  if (const HRESULT hr = RecordFormGuard(setup, page_object); FAILED(hr)) return hr;
  // Titled by the view: the page takes no caption of its own.
  return AddDefinitionItems(setup, false, view, page_object, built);
}

// The pages of the view with their items.
HRESULT BuildPages(ViewSetup& setup, AppView& view) {
  CJuxValue objects;
  HRESULT result = PageObjects(setup, objects);
  JuxLib::CJuxValueArray list;
  if (SUCCEEDED(result)) result = list.Assign(objects);
  for (std::uint32_t n = 0; n < list.GetCount() && SUCCEEDED(result); ++n) {
    result = BuildPage(setup, view, CJuxObject::FromValue(list[n]));
  }
  return result;
}

// One template branch per branch definition of the view, in the order the
// anchors give, each under its position as branch id. The first failure; the
// branches made before it stay.
HRESULT BuildViewBranches(ViewSetup& setup, AppView& view) {
  JuxLib::CJuxValueArray ordered;
  HRESULT result = OrderedViewBranches(setup.transaction, setup.view_definition, ordered);
  // The view keeps the keys handed out, so that branches shown or hidden
  // anew later hand theirs back to the same bookkeeping.
  AccessKeys& keys = view.access_keys;
  keys = AccessKeys();
  for (std::uint32_t n = 0; n < ordered.GetCount() && SUCCEEDED(result); ++n) {
    auto branch = std::make_unique<TemplateBranch>();
    result = branch->ApplyDefinition(*setup.context, setup.transaction, view.object, ordered[n],
                                     static_cast<std::int32_t>(n), keys, view.object,
                                     view.explanation_roots);
    if (!view.template_branches.Append(branch.get())) return E_OUTOFMEMORY;
    branch.release();
  }
  return result;
}

}  // namespace

HRESULT ProcessApplicationViewView(ViewSetup& setup, CacheAppViewGuard& view, bool reset,
                                   AppView* control_owner, std::uint32_t flags) {
  RecordIntoView(setup, view);
  const CheckAspectGuard aspect(
      setup.transaction, GetSearchAspect(*setup.context, setup.search_view), setup.view_definition);
  HRESULT result = AddViewGuard(setup, aspect);
  if (SUCCEEDED(result)) result = LoadViewDefinition(setup, view);
  if (SUCCEEDED(result)) result = BuildPages(setup, view);
  if (SUCCEEDED(result)) result = BuildViewBranches(setup, view);
  if (SUCCEEDED(result)) {
    result = SetupViewRoot(setup, view, reset, control_owner, flags, setup.owner);
  }
  if (SUCCEEDED(result)) result = AddViewGuard(setup, CheckMultLangGuard(setup.multilingual));
  // One line per view built: a view found in the cache writes none.
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                        "ProcessApplicationViewView: %s built, %u pages (0x%08x)",
                        setup.view_definition.GetAddress().GetChars(), view.pages.GetCount(),
                        static_cast<unsigned>(result));
  return result;
}

HRESULT BuildAppView(ViewSetup& setup, CacheAppViewGuard& view, std::uint64_t) {
  return ProcessApplicationViewView(setup, view, true, nullptr, setup.flags);
}
