// The building of an application view: from its definition, one page per
// page object the user may see (the definition itself for a view that is no
// application form), each with the items of its object's item definitions
// (each taking the view's properties that apply to it), the view's template
// branches, and the guards the build depended on; or, for a view of an
// object, from the forms its kind names (an explore form, a form page, the
// object-information forms).
#include "forms/basevariables.h"
#include "forms/categoryformpages.h"
#include "forms/definitionpage.h"
#include "forms/exploreformpages.h"
#include "forms/formpage.h"
#include "forms/formtext.h"
#include "forms/objectinfoforms.h"
#include "forms/viewform.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/branches/accesskeys.h"
#include "viewtree/branches/branchorder.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/guards/filterobjectswithguards.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/listsearch.h"
#include "viewtree/guards/multlangguard.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/guards/templatecategory.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/viewsetup.h"
#include "wytgui/trace.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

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
  // What the page object names for its header, such as the menu of its actions.
  if (page_object.HasAttribute(setup.transaction, *JuxRef_pagevalue()).ToBoolean()) {
    page->page_value = ObjectGetObject_pagevalue(page_object, setup.transaction);
  }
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

constexpr std::uint64_t kExploreFormKind = 16;
constexpr std::uint64_t kNamedFormKind = 17;
constexpr std::uint32_t kExploreViewFlag = 0x1;
constexpr std::uint32_t kCommonViewFlag = 0x2;
constexpr std::uint32_t kQueryObjectViewFlag = 0x4;
constexpr std::uint32_t kUserRootViewFlag = 0x8;
// The kernel transaction variable (JUX.1.1.1.8) of the user's root object.
constexpr std::uint32_t kUserRootVariable = 11;
constexpr std::uint32_t kLeadItemTreeViewFlag = 0x20;
constexpr std::uint32_t kExploreTreeViewFlag = 0x40;
constexpr std::string_view kExploreTreeText = "DIVEREV@1.1:ExploreTree";

// The view's arguments: a form request's, else the node's key text.
JuxLib::CJuxValueArray ViewArguments(ViewSetup& setup) {
  if (!JuxLib::HasValue(setup.form_request)) setup.form_request = setup.key_texts;
  return JuxLib::CJuxValueArray::FromValue(setup.form_request);
}

bool ArgumentsHold(const JuxLib::CJuxValueArray& arguments, std::string_view text) {
  for (std::uint32_t i = 0; i < arguments.GetCount(); ++i) {
    if (std::string_view(JuxLib::CJuxString::GetChars(arguments[i])) == text) return true;
  }
  return false;
}

// The objects the forms are chosen with: the object's attribute list and
// its aspect's chain, or a common view's attributes.
HRESULT CollectViewObjects(ViewSetup& setup, AppView& view, const CJuxObject& object,
                           const CJuxObject& aspect) {
  if ((setup.flags & kCommonViewFlag) != 0) {
    return view.view_objects.Assign(setup.common_attributes);
  }
  const JuxLib::CJuxValueArray own = JuxLib::CJuxValueArray::FromValue(
      object.GetAttribute(setup.transaction, *JuxRef_viewattributes()));
  for (std::uint32_t i = 0; i < own.GetCount(); ++i) {
    if (const HRESULT hr = view.view_objects.Append(own[i]); FAILED(hr)) return hr;
  }
  if (JuxLib::HasValue(aspect)) CollectAspectChain(setup.transaction, aspect, view.view_objects);
  return S_OK;
}

// A search view names the class label; a common view the class and the
// address labels, after it.
HRESULT CollectLabelAttributes(const ViewSetup& setup, AppView& view) {
  JuxLib::CJuxValueArray& labels = view.label_attributes;
  labels.Clear();
  HRESULT result = S_OK;
  if (setup.search_view) result = labels.Append(*JuxRef_objclasslabel());
  if (SUCCEEDED(result) && (setup.flags & kCommonViewFlag) != 0) {
    result = labels.Append(*JuxRef_objclasslabel());
    if (SUCCEEDED(result)) result = labels.Append(*JuxRef_objaddresslabel());
  }
  return result;
}

// The kernel's actions read the user's root object from the transaction.
HRESULT StoreUserRoot(ViewSetup& setup) {
  JuxLib::CJuxValueArray root;
  if (const HRESULT hr = root.Append(JuxLib::CJuxRuntime::GetCurrentUserHome()); FAILED(hr)) {
    return hr;
  }
  return setup.transaction.SetVariable(*JuxRef_TxVarKernel(), kUserRootVariable,
                                       *JuxRef_ObjectRef(), root);
}

}  // namespace

HRESULT BuildCategoryFormPages(ViewSetup& setup, AppView& view, const CJuxObject& object,
                               bool& whole_view) {
  whole_view = false;
  TemplateCategory category;
  HRESULT result = S_OK;
  if (GetTemplateCategory(*setup.context, setup.search_view, &category) &&
      JuxLib::HasValue(category.form)) {
    const JuxLib::CJuxValueArray list = JuxLib::CJuxValueArray::FromValue(category.list);
    for (std::uint32_t i = 0; i < list.GetCount() && SUCCEEDED(result); ++i) {
      result = view.view_objects.Append(list[i]);
    }
    FormPageBuild build{.object = object};
    ExploreFormCall call{.build = build, .explore_form = category.form};
    if (SUCCEEDED(result)) result = BuildExploreFormPages(setup, view, call);
    whole_view = call.built && !call.go_on;
  }
  if (FAILED(result)) return result;
  return AddViewGuard(
      setup, CheckCategoryGuard(setup.transaction, category.category, setup.view_definition));
}

namespace {

// Placeholder A of the kind's form moves the category's pages.
HRESULT KeepCategoryPages(ViewSetup& setup, const AppView& view) {
  try {
    for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
      setup.page_list.push_back(node->element);
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// The pages of the kind's form: an explore form's (kind 16), the form
// page's (kind 17), else the object-information forms of the object.
HRESULT BuildKindPages(ViewSetup& setup, AppView& view, std::uint64_t kind,
                       const CJuxObject& object, const CJuxObject& form,
                       std::string_view form_text) {
  FormPageBuild build{.object = object};
  if (kind != kExploreFormKind && kind != kNamedFormKind) {
    return BuildObjectInfoForm(setup, view, object, CJuxObject(), build);
  }
  if (kind == kExploreFormKind) {
    if ((setup.flags & kQueryObjectViewFlag) == 0 &&
        !form.HasClass(*JuxRef_ViewDefinition()).ToBoolean()) {
      return S_OK;
    }
    ExploreFormCall call{.build = build, .explore_form = form};
    return BuildExploreFormPages(setup, view, call);
  }
  build.form = ResolveFormText(form_text);
  if (!JuxLib::HasValue(build.form)) return OLE_E_BLANK;
  std::unique_ptr<Page> page(new Page(false, CJuxValue()));
  if (page == nullptr || !view.pages.Append(page.get())) return E_OUTOFMEMORY;
  return BuildFormPage(setup, *page.release(), build);
}

// A view shown by the line's flags: 1 with view flag 0x1, else 2.
void DefaultDisplayMode(const ViewSetup& setup, AppView& view) {
  if (JuxLib::HasValue(view.display_mode)) return;
  view.display_mode = JuxLib::CJuxEnum::FromInt64((setup.flags & kExploreViewFlag) != 0 ? 1 : 2);
}

// An application view shown by the line's flags: 1 with view flag 0x1,
// else 2 for a view of a definition, else 5 unless it is the portal.
void ApplicationDisplayMode(const ViewSetup& setup, AppView& view, std::uint32_t flags) {
  if (JuxLib::HasValue(view.display_mode)) return;
  std::int64_t mode = 2;
  if ((flags & kExploreViewFlag) != 0) {
    mode = 1;
  } else if (!JuxLib::HasValue(setup.view_definition)) {
    if (view.portal) return;
    mode = 5;
  }
  view.display_mode = JuxLib::CJuxEnum::FromInt64(mode);
}

// The view of an object for the cache line's kind.
HRESULT BuildExploreAppView(ViewSetup& setup, CacheAppViewGuard& view, std::uint64_t kind) {
  RecordIntoView(setup, view);
  if (setup.context == nullptr) return E_POINTER;
  const JuxLib::CJuxValueArray arguments = ViewArguments(setup);
  const std::string form_text =
      arguments.GetCount() != 0 ? JuxLib::CJuxString::GetChars(arguments[0]) : "";
  if (ArgumentsHold(arguments, kExploreTreeText)) setup.flags |= kExploreTreeViewFlag;
  HRESULT result = LoadViewDefinition(setup, view);
  view.object = setup.owner;
  setup.lead_item_tree = (setup.flags & kLeadItemTreeViewFlag) != 0;
  setup.app_view = &view;
  if (const HRESULT labels = CollectLabelAttributes(setup, view); SUCCEEDED(result)) {
    result = labels;
  }
  if (SUCCEEDED(result) && (setup.flags & kUserRootViewFlag) != 0) result = StoreUserRoot(setup);
  const CJuxObject aspect = GetSearchAspect(*setup.context, setup.search_view);
  CJuxObject object = CJuxObject::FromValue(setup.owner.Scalar());
  if ((setup.flags & kQueryObjectViewFlag) != 0) {
    object = CJuxObject();
  } else if (SUCCEEDED(result)) {
    result = CollectViewObjects(setup, view, object, aspect);
  }
  if (SUCCEEDED(result)) {
    result =
        AddViewGuard(setup, CheckAspectGuard(setup.transaction, aspect, setup.view_definition));
  }
  // The forms may give the view its template; without one it keeps its own.
  const WytGuiBase::AnsiStr own_template = view.caption_template.GetText();
  if (const HRESULT emptied = view.caption_template.Parse(WytGuiBase::AnsiStr());
      SUCCEEDED(result)) {
    result = emptied;
  }
  ViewForm form;
  if (SUCCEEDED(result)) result = ResolveViewForm(setup, kind, object, form_text, form);
  setup.page_list.clear();
  bool whole_view = false;
  if (SUCCEEDED(result) && form.category_first) {
    result = BuildCategoryFormPages(setup, view, object, whole_view);
    if (SUCCEEDED(result)) result = KeepCategoryPages(setup, view);
  }
  if (SUCCEEDED(result) && !whole_view) {
    result = BuildKindPages(setup, view, kind, object, form.form, form_text);
  }
  setup.page_list.clear();
  if (view.caption_template.GetText().IsEmpty()) {
    const HRESULT parsed = view.caption_template.Parse(own_template);
    if (SUCCEEDED(result)) result = parsed;
  }
  // The view's own branches answer its form, as they answer its pages.
  if (SUCCEEDED(result)) result = BuildViewBranches(setup, view);
  if (SUCCEEDED(result)) result = AddViewGuard(setup, CheckMultLangGuard(setup.multilingual));
  if (SUCCEEDED(result))
    result = SetupViewRoot(setup, view, true, nullptr, setup.flags, setup.owner);
  DefaultDisplayMode(setup, view);
  return result;
}

}  // namespace

HRESULT ProcessApplicationViewView(ViewSetup& setup, CacheAppViewGuard& view, bool reset,
                                   AppView* control_owner, std::uint32_t flags) {
  RecordIntoView(setup, view);
  TimedEvent timed = TimeEngineOperation<kEventProcessApplicationViewView>();
  timed.BeginObjects({setup.view_definition.GetID()});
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
  ApplicationDisplayMode(setup, view, flags);
  // One line per view built: a view found in the cache writes none.
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                        "ProcessApplicationViewView: %s built, %u pages (0x%08x)",
                        setup.view_definition.GetAddress().GetChars(), view.pages.GetCount(),
                        static_cast<unsigned>(result));
  return result;
}

HRESULT BuildAppView(ViewSetup& setup, CacheAppViewGuard& view, std::uint64_t kind) {
  return BuildExploreAppView(setup, view, kind);
}
