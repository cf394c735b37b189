/*
 * Turns an object into tree child entries by looking at it through a view definition. Control runs
 * from ExploreNode, which sets up the context and fetches the view, to ExpandViewNodes, which
 * prepares the pages and chooses between listing objects directly and wrapping them in group
 * entries. Either way the objects come from ExploreItemNode, which reads the attribute behind an
 * item, narrows the list and appends dictionaries. The context must hold the explored object
 * before any of this runs, because the attribute read, the preparation method and the filter work
 * on it. The tree object is a shared output that a later expanded item may overwrite.
 */
#include "forms/explorenode.h"

#include "forms/listsettingsaggregate.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsobjectsort.h"
#include "juxlib/method.h"
#include "language/expressions/callcontextscope.h"
#include "state/servicecache.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/history/objectversion.h"
#include "viewtree/item/item.h"
#include "viewtree/lookup/contextobjectkind.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/tree/viewdefinitionrecord.h"

#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::uint32_t kGroupEntryFlags = 9;
// The dispatcher option under which the pages the user hid are not explored.
constexpr std::int64_t kHiddenPagesOption = 15;
// Order 0 leaves the list as it was read and 2 turns the direction flag of the sort off; other
// values sort with the flag on.
constexpr std::int64_t kUnsorted = 0;
constexpr std::int64_t kDescending = 2;

bool IsShownItem(const Item& item) { return item.defined_visible && item.shown; }
// An item whose boolean is set can still get a group entry, but its objects are not read, so that
// entry has no "cx".
bool ExpandsItem(const Item& item) { return !item.definition_boolean; }

// A page the expansion looks at: its condition met and no page kind.
bool IsExploredPage(const Page& page) { return page.result && !page.has_kind; }

// The request wins over the item, and 1 applies when neither has a value. A request of 0 therefore
// leaves the list unsorted even if the item says 2, while a blank request with an item value of 2
// sorts descending.
std::int64_t SortOrder(const ExploreNodeRequest& request, const Item& item) {
  if (JuxLib::HasValue(request.sort_order)) return request.sort_order.ToInteger();
  if (JuxLib::HasValue(item.enumeration)) return item.enumeration.ToInteger();
  return 1;
}

HRESULT SortByName(const CJuxTransaction& transaction, CJuxValueArray& list, std::int64_t order) {
  if (order == kUnsorted || list.GetCount() == 0) return S_OK;
  return JuxTools::JuxSortByName(transaction, list, nullptr, order != kDescending, true);
}

// The entry is appended after its three fields are set, so a failure on the way leaves children
// without a half-filled entry. The index is the object's position in the narrowed list.
HRESULT AppendObjectEntry(CJuxValueArray& children, const CJuxValue& object,
                          const CJuxObject& definition, std::int64_t index) {
  JuxLib::CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = entry.SetEntryValue("ox", object);
  if (SUCCEEDED(hr)) hr = entry.SetEntryValue("vx", definition);
  if (SUCCEEDED(hr)) hr = entry.SetEntryValue("ix", JuxLib::CJuxInteger::FromInt64(index));
  if (SUCCEEDED(hr)) hr = children.Append(entry);
  return hr;
}

// The definition's preparation method (JUX.1.1.1.12602) of the context's
// object rewrites `list`, which is then filtered again.
HRESULT RunPreparationMethod(const ViewProcessContext& context, const Item& item,
                             const ExploreNodeRequest& request, CJuxValueArray& list) {
  const CJuxObject method_object =
      ObjectGetObject_preparationobject(item.definition, context.transaction);
  const CJuxObject object = CJuxObject::FromValue(context.object);
  // Having no method or no context object counts as success and leaves the list as it is.
  if (!JuxLib::HasValue(method_object) || !JuxLib::HasValue(object)) return S_OK;
  JuxLib::CJuxMethod method = JuxLib::GetMethod(object, context.transaction, method_object);
  HRESULT hr = method.GetStatus();
  // Parameter 1 carries the list in and out: it is read back from the same position after the
  // call, so the positions here and below must stay in step.
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(method, 1, *JuxRef_ObjectList(), list);
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(method, 2, *JuxRef_ObjectRef(), item.definition);
  if (SUCCEEDED(hr)) hr = JuxLib::CallMethod(object, context.transaction, method);
  if (SUCCEEDED(hr)) hr = list.Assign(JuxLib::GetParameter(method, 1));
  // The method may return objects the first filter never saw, so the compound and read checks have
  // to run again. No sort follows, so the order the method returns is kept.
  if (SUCCEEDED(hr)) FilterCompoundObjects(context.transaction, list, request.compound_only);
  return hr;
}

// The filter of the item's own list settings (the column tree its cell's
// layout gave it); blank without them.
CJuxValue StoredTreeObject(const Item& item) {
  const JuxLib::CJuxAggregate& settings = item.column_trees[0];
  if (!JuxLib::HasValue(settings)) return CJuxValue();
  return AggregateGetObject_filterobject(settings);
}

// An item's objects, when there are any: kept to the compounds asked for,
// resolved to their versions and sorted; then, once the item's state
// reads, handed to the definition's preparation method and to the filter
// of the item's tree object.
HRESULT NarrowChildren(Item& item, ViewProcessContext& context, const ExploreNodeRequest& request,
                       CJuxValueArray& list, CJuxValue& tree_object) {
  // Filtering first means versions are resolved for the kept objects alone; it can also empty the
  // list, hence the count check below.
  FilterCompoundObjects(context.transaction, list, request.compound_only);
  HRESULT hr = S_OK;
  if (request.versions && list.GetCount() > 0) {
    CJuxValue selection;
    hr = ResolveObjectVersions(context, item.identifier_path.GetChars(), list, CJuxValue(),
                               selection);
  }
  // Sorting follows version resolution so that it works on the list the resolution leaves.
  if (SUCCEEDED(hr)) hr = SortByName(context.transaction, list, SortOrder(request, item));
  if (FAILED(hr)) return hr;
  CJuxValue state;
  // An unreadable state is not an error: the filtered and sorted list stands, the preparation
  // method and the tree object's filter are skipped, and tree_object keeps the value the caller
  // passed in.
  if (FAILED(item.GetState(&context, &state))) return S_OK;
  tree_object = StoredTreeObject(item);
  // The item's own settings take precedence; the lookup through the definition, which needs the
  // state read above, is the fallback.
  if (!JuxLib::HasValue(tree_object)) {
    tree_object = GetNodeTreeObject(context.transaction, context.object, item.definition, state);
  }
  hr = RunPreparationMethod(context, item, request, list);
  // The filter comes after the preparation method so that it also covers objects the method added.
  // Its result reaches the list only if the action succeeds.
  if (SUCCEEDED(hr) && JuxLib::HasValue(tree_object) && list.GetCount() > 0) {
    CJuxValue filtered = list;
    hr = ObjectCallAction_FilterDisplayView(CJuxObject::FromValue(tree_object), context.transaction,
                                            filtered, context.object);
    if (SUCCEEDED(hr)) hr = list.Assign(filtered);
  }
  return hr;
}

// A view without a definition record has its pages checked.
bool ChecksPages(const AppView& view) {
  return view.definition_record == nullptr || view.definition_record->check_pages;
}

// The first item of `page` that is acceptable and may be expanded; null
// when none is.
Item* FirstExpandableItem(Page& page) {
  for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    if (item.IsShownValueItem() && ExpandsItem(item)) return &item;
  }
  return nullptr;
}

// Takes the head item whether or not it is the one expanded. If the first item cannot be expanded
// but the second can, the group's "vx" names the first while its "cx" holds the objects of the
// second. A page without items gives a blank value.
CJuxValue FirstItemDefinition(const Page& page) {
  const auto* head = page.items.GetHead();
  return head != nullptr ? CJuxValue(head->element->definition) : CJuxValue();
}

// A group entry, with the object entries of `expanded` (none: no "cx") as
// its "cx" when they are made; the entry is appended whatever their result,
// which is answered.
HRESULT AppendGroupEntry(CJuxValueArray& entries, const WytGuiBase::AnsiStr& caption,
                         const CJuxValue& icon, const CJuxValue& definition, std::int64_t index,
                         Item* expanded, ViewProcessContext& context,
                         const ExploreNodeRequest& request, CJuxValue& tree_object) {
  CJuxValue entry;
  HRESULT hr = FillNodeEntry(entry, caption, icon, definition, index);
  if (FAILED(hr)) return hr;
  // Kept apart from hr so that a failed exploration still lets the entry be appended, without
  // "cx", before the failure is returned. An exploration that succeeds with no objects gives an
  // empty "cx" instead.
  HRESULT children_result = S_OK;
  if (expanded != nullptr) {
    CJuxValueArray children;
    children_result = ExploreItemNode(*expanded, context, request, children, tree_object);
    if (SUCCEEDED(children_result)) {
      hr = JuxLib::CJuxDictionary::FromValue(entry).SetEntry("cx", children);
    }
  }
  if (SUCCEEDED(hr)) hr = entries.Append(entry);
  return FAILED(hr) ? hr : children_result;
}

// A view of one page: its items.
HRESULT ExpandSinglePage(Page& page, ViewProcessContext& context, const ExploreNodeRequest& request,
                         CJuxValueArray& entries, CJuxValue& tree_object) {
  // With one active item a group level would add nothing, so its objects go straight into entries.
  // If there is no focus item, or it may not be expanded, the result is an empty success.
  if (page.items.CountActiveItems() == 1) {
    Item* focus = page.items.GetFocusItem();
    if (focus == nullptr || !ExpandsItem(*focus)) return S_OK;
    return ExploreItemNode(*focus, context, request, entries, tree_object);
  }
  std::int64_t index = 0;
  // The index advances for skipped items too, so "ix" is the item's position on the page: with the
  // first of three items not shown, the others get 1 and 2.
  for (auto* node = page.items.GetHead(); node != nullptr; node = node->next, ++index) {
    Item& item = *node->element;
    if (!IsShownItem(item)) continue;
    const HRESULT hr =
        AppendGroupEntry(entries, item.caption, page.icon, item.definition, index,
                         ExpandsItem(item) ? &item : nullptr, context, request, tree_object);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// A view of several pages: the pages met and not hidden.
HRESULT ExpandPages(AppView& view, ViewProcessContext& context, const ExploreNodeRequest& request,
                    CJuxValueArray& entries, CJuxValue& tree_object) {
  // The pages are gathered before any entry is made because the hidden view lookup and the single
  // page case below both need their number.
  std::vector<Page*> pages;
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    Page& page = *node->element;
    if (!IsExploredPage(page)) continue;
    // A page the check finds empty is still explored.
    DropResult(
        "checking an explored page",
        page.CheckVisible(context, ChecksPages(view), ResolveContextObjectKind(view, context),
                          view.page_check_value.ToBoolean(), false));
    pages.push_back(&page);
  }
  CJuxValueArray hidden;
  if (context.HasDispatcherOption(kHiddenPagesOption)) {
    std::uint32_t count = 0;
    hidden = view.GetHiddenViews(context, static_cast<std::uint32_t>(pages.size()), count);
  }
  std::int64_t index = 0;
  for (Page* page : pages) {
    // Without the dispatcher option the hidden array stays empty, so no page is skipped here.
    if (JuxLib::ValueArrayFindObject(hidden, page->form, 0) != JuxLib::kNotFound) continue;
    Item* item = FirstExpandableItem(*page);
    // The size counts pages before hiding. One explored page is flattened to the objects of its
    // first expandable item, but of two pages with one hidden, the other still gets a group entry.
    if (pages.size() == 1) {
      return item != nullptr ? ExploreItemNode(*item, context, request, entries, tree_object)
                             : S_OK;
    }
    WytGuiBase::AnsiStr title;
    HRESULT hr = page->caption.RenderEntriesToText(ViewTemplateContext(context), title);
    if (SUCCEEDED(hr)) {
      hr = AppendGroupEntry(entries, title, page->icon, FirstItemDefinition(*page), index, item,
                            context, request, tree_object);
    }
    if (FAILED(hr)) return hr;
    // Unlike the item index of a single page view, this one counts appended groups: if the second
    // of three pages is hidden, the others get 0 and 1.
    ++index;
  }
  return S_OK;
}

}  // namespace

HRESULT FillNodeEntry(CJuxValue& entry, const WytGuiBase::AnsiStr& caption, const CJuxValue& icon,
                      const CJuxValue& definition, std::int64_t index) {
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary(kGroupEntryFlags);
  // The value is assigned before the fields are set, so the code relies on entry and dictionary
  // referring to the same dictionary. After a failure entry may be partly filled, which is why
  // AppendGroupEntry returns without appending it.
  entry = dictionary;
  HRESULT hr = dictionary.SetEntryValue("sx", JuxLib::CJuxString::FromAnsiStr(caption));
  if (SUCCEEDED(hr)) hr = dictionary.SetEntryValue("bx", icon);
  if (SUCCEEDED(hr)) hr = dictionary.SetEntryValue("ix", JuxLib::CJuxInteger::FromInt64(index));
  if (SUCCEEDED(hr)) hr = dictionary.SetEntryValue("vx", definition);
  return hr;
}

// Without compound_only the list is left untouched and no access check is made here. Otherwise an
// object must be a compound and readable to stay; the access check is asked for compounds alone.
void FilterCompoundObjects(const CJuxTransaction& transaction, CJuxValueArray& list,
                           bool compound_only) {
  if (!compound_only || list.GetCount() == 0) return;
  std::vector<std::uint32_t> kept;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const CJuxObject object = CJuxObject::FromValue(list[i]);
    if (JuxTools::IsCompound(transaction, object) &&
        object.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean()) {
      kept.push_back(i);
    }
  }
  // Positions refer to the list before filtering, so the source is held separately while list is
  // reassigned. If objects 1 and 3 of four pass, kept is {1, 3} and their relative order is
  // preserved.
  const CJuxValueArray all = list;
  DropResult("keeping the compound objects", list.AssignPositions(all, kept));
}

// A failed lookup and missing settings both give a blank value, so the caller goes on without a
// filter instead of stopping.
CJuxValue GetNodeTreeObject(const CJuxTransaction& transaction, const CJuxValue& object,
                            const CJuxObject& definition, const CJuxValue& state) {
  JuxLib::CJuxAggregate settings;
  if (FAILED(GetListSettingsAggregate(settings, transaction, CJuxValue(), object, definition,
                                      state)) ||
      !JuxLib::HasValue(settings)) {
    return CJuxValue();
  }
  return AggregateGetObject_filterobject(settings);
}

// Appends to children without clearing it, so a caller may pass the top-level entries or a fresh
// array for a group. An empty attribute is a success that adds nothing and leaves tree_object
// alone.
HRESULT ExploreItemNode(Item& item, ViewProcessContext& context, const ExploreNodeRequest& request,
                        CJuxValueArray& children, CJuxValue& tree_object) {
  const CJuxObject object = CJuxObject::FromValue(context.object);
  TimedEvent timed = TimeEngineOperation<kEventItemExploreNode>();
  timed.BeginObjects({object.GetID(), object.GetClass().GetID(), item.definition.GetID()});
  item.ResetPosition();
  // Declared at method level so that the guard filled by Enter lives through the read, the
  // narrowing and the appending.
  TransactionVariableGuard call_context;
  HRESULT hr =
      CallContextScope::Enter(call_context, context.transaction, object, item.definition,
                              CJuxValue(), CJuxValue(), CJuxObject::FromValue(item.object));
  CJuxValueArray list;
  // Read with the kernel's read checks: what the user may not read is no
  // child.
  if (SUCCEEDED(hr)) {
    hr = list.AssignOrEmpty(object.GetAttribute(context.transaction, item.definition));
  }
  if (SUCCEEDED(hr) && list.GetCount() > 0) {
    hr = NarrowChildren(item, context, request, list, tree_object);
  }
  // The loop condition also tests hr: after a failed read or narrowing nothing is appended, and a
  // failed append ends the loop with the earlier entries in place.
  for (std::uint32_t i = 0; i < list.GetCount() && SUCCEEDED(hr); ++i) {
    hr = AppendObjectEntry(children, list[i], item.definition, i);
  }
  return hr;
}

HRESULT ExpandViewNodes(AppView& view, ViewProcessContext& context,
                        const ExploreNodeRequest& request, CJuxValueArray& entries,
                        CJuxValue& tree_object) {
  // The items' expressions reach the view and the context through the
  // thread's engine service object.
  const ViewPageScope bound(context, &view);
  // A failed preparation does not stop the expansion: entries are still collected, and the
  // preparation's failure is what the caller gets, ahead of any expansion result.
  const HRESULT prepared = PreparePages(view, context, false);
  HRESULT expanded = S_OK;
  // The test is on the view's total pages, not the explored ones. A sole page with several shown
  // items gives a group for each, whereas a three-page view with one explored page goes to
  // ExpandPages and yields the objects of that page's first expandable item. A view with no pages
  // also goes there and adds nothing.
  if (view.pages.GetCount() != 1) {
    expanded = ExpandPages(view, context, request, entries, tree_object);
  } else if (Page& page = *view.pages.GetHead()->element; IsExploredPage(page)) {
    expanded = ExpandSinglePage(page, context, request, entries, tree_object);
  }
  return FAILED(prepared) ? prepared : expanded;
}

HRESULT ExploreNode(const ViewUseCase& use_case, const CJuxObject& node,
                    const ExploreNodeRequest& request, CJuxValueArray& entries,
                    CJuxValue& tree_object) {
  // Both outputs are reset before anything can fail, so a caller never sees results of an earlier
  // call.
  entries.Clear();
  tree_object = CJuxValue();
  TimedEvent timed = TimeEngineOperation<kEventExploreNode>();
  timed.BeginObjects({node.GetID()});
  ViewProcessContext context(nullptr, use_case.transaction, use_case.data, request.first_dictionary,
                             request.second_dictionary, CJuxValue(), use_case.adapter, CJuxValue(),
                             CJuxValue(), nullptr);
  // The object and the engine service are set before the view is fetched, since the fetch already
  // receives this context.
  context.object = node;
  context.engine_service = GetServiceCache()->Service();
  CacheAppViewGuard* app_view = nullptr;
  const HRESULT hr =
      GetCacheAppViews()->GetAppView(context, use_case.view_definition, {}, nullptr, &app_view);
  // Returning here keeps app_view, null until the fetch sets it, from being dereferenced after a
  // failure.
  if (FAILED(hr)) return hr;
  return ExpandViewNodes(*app_view, context, request, entries, tree_object);
}
