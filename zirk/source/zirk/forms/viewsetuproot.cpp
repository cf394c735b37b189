#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/branchtargets.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/appview.h"
#include "viewtree/viewsetup.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::uint32_t kFixedValueFlag = 0x4;
constexpr std::uint32_t kHighFlagWordFlag = 0x10;
constexpr std::uint64_t kHighFlagWord = 0x80000000000001;

// A target for `object`: no step name, and no objects or `object` among them.
bool TargetNamesObject(const CJuxAggregate& target, const CJuxValue& object) {
  if (target.HasAttributeValue(*JuxRef_stepname())) return false;
  const CJuxValueArray objects = AggregateGetObjectList_targetobjects(target);
  return objects.GetCount() == 0 ||
         JuxLib::ValueArrayFindObject(objects, object, 0) != JuxLib::kNotFound;
}

// Drops and frees the pages without items.
void DropPagesWithoutItems(AppView& view) {
  WytGuiBase::LinkedList<Page*> all;
  // Out of memory the pages stay as they are.
  if (!all.AppendList(view.pages)) return;
  view.pages.Clear();
  for (auto* node = all.GetHead(); node != nullptr; node = node->next) {
    if (node->element->items.GetCount() != 0 && view.pages.Append(node->element)) continue;
    delete node->element;
  }
}

// The definition aggregates of the view's definition that apply to its
// object, in order.
HRESULT CollectApplyingDefinitions(const ViewSetup& setup, AppView& view) {
  const CJuxValueArray definitions =
      ObjectGetAggregateList_viewdefinitionentries(setup.view_definition, setup.transaction);
  for (std::uint32_t n = 0; n < definitions.GetCount(); ++n) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(definitions[n]);
    if (!TargetsMatchObject(entry, setup.owner)) continue;
    if (const HRESULT hr = view.applying_definitions.Append(entry); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The field definitions whose targets match the view's object, in order.
HRESULT CollectActiveFields(const ViewSetup& setup, AppView& view) {
  view.active_field_definitions.Clear();
  for (std::uint32_t n = 0; n < view.field_definitions.GetCount(); ++n) {
    if (!TargetsMatchObject(CJuxAggregate::FromValue(view.field_definitions[n]), setup.owner)) {
      continue;
    }
    if (const HRESULT hr = view.active_field_definitions.Append(view.field_definitions[n]);
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

// The property entries of the definition whose targets apply to the view
// itself, not to one of its items: the view keeps and applies them, and
// each request's preparation evaluates and applies them again.
HRESULT CollectViewProperties(const ViewSetup& setup, AppView& view) {
  view.properties.Clear();
  for (auto* node = view.definition_properties.GetHead(); node != nullptr; node = node->next) {
    ItemProperty& entry = *node->element;
    if (!TargetsApplyToView(entry.targets, setup.owner)) continue;
    if (!view.properties.Append(&entry)) return E_OUTOFMEMORY;
    if (const HRESULT hr = ApplyPageProperty(view, entry); FAILED(hr)) return hr;
  }
  return S_OK;
}

bool IsOne(const CJuxValue& value) { return JuxLib::HasValue(value) && value.ToInteger() == 1; }

// What the view keeps of its definition and its object.
void KeepViewSwitches(const ViewSetup& setup, AppView& view) {
  view.search_view = IsOne(view.per_object_value);
  view.editing = IsOne(view.second_setup_value);
  // What a branch returns to an editing view (a zoom's choice) goes into
  // its objects, as what is posted does.
  view.store_branch_values = view.editing;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(setup.owner);
  view.object_reference = JuxLib::HasValue(object)
                              ? JuxLib::CJuxString::ToAnsiStr(object.GetReference())
                              : WytGuiBase::AnsiStr();
  view.linked_object = ObjectGetObject_viewlinkedobject(setup.view_definition, setup.transaction);
}

}  // namespace

bool TargetsMatchObject(const CJuxAggregate& entry, const CJuxValue& object) {
  const CJuxValueArray targets = AggregateGetAggregateList_branchtargets(entry);
  if (targets.GetCount() == 0) return true;
  for (std::uint32_t n = 0; n < targets.GetCount(); ++n) {
    if (TargetNamesObject(CJuxAggregate::FromValue(targets[n]), object)) return true;
  }
  return false;
}

HRESULT SetupPageItems(ViewSetup& setup, AppView& view, Page& page) {
  ItemSetupArguments arguments;
  arguments.context = setup.context;
  arguments.transaction = setup.transaction;
  arguments.properties = &view.definition_properties;
  HRESULT result = S_OK;
  for (auto* node = page.items.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    // Included in the page: the request's preparation and writers take it.
    node->element->active = true;
    result = node->element->Setup(arguments);
  }
  if (Item* only = page.items.FindOnlyActiveItem(); only != nullptr) only->sole_item = true;
  for (auto* node = page.items.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    result = node->element->UpdateAccessState(*setup.context, setup.transaction);
  }
  return result;
}

HRESULT SetupViewRoot(ViewSetup& setup, AppView& view, bool reset, AppView*, std::uint32_t flags,
                      const CJuxValue& fixed_value) {
  if (reset) DropPagesWithoutItems(view);
  KeepViewSwitches(setup, view);
  view.options = flags;
  if ((flags & kFixedValueFlag) != 0) view.query_object = fixed_value;
  view.stored_flags = (flags & kHighFlagWordFlag) != 0 ? kHighFlagWord : 1;
  HRESULT result = CollectApplyingDefinitions(setup, view);
  if (SUCCEEDED(result)) result = CollectActiveFields(setup, view);
  if (SUCCEEDED(result)) result = CollectViewProperties(setup, view);
  for (auto* node = view.pages.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    result = SetupPageItems(setup, view, *node->element);
  }
  return result;
}
