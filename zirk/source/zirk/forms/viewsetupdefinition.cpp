#include "forms/definitionrecord.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/branchfilterguard.h"
#include "viewtree/guards/helprootguard.h"
#include "viewtree/setup/branchtargets.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/appview.h"
#include "viewtree/viewsetup.h"

#include <memory>
#include <new>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The help root the web configuration names; blank without one.
CJuxValue ConfiguredHelpRoot(const ViewSetup& setup) {
  CJuxValue root;
  DropResult("reading the configured help root",
             ReadConfigValue(setup.transaction, *JuxRef_DefaultWebConfiguration(),
                             *JuxRef_helproot(), root));
  return root;
}

// The help root of the view's definition, recorded as a guard, and the
// chain of configurations that starts at it, ending at one met again.
HRESULT LoadHelpRootChain(ViewSetup& setup, AppView& view) {
  CheckHelpRootGuard guard(setup.view_definition, ConfiguredHelpRoot(setup), CJuxValue());
  if (const HRESULT hr = guard.Evaluate(*setup.context, &guard.help_root); FAILED(hr)) return hr;
  if (const HRESULT hr = AddViewGuard(setup, guard); FAILED(hr)) return hr;
  JuxLib::CJuxValueArray& chain = view.explanation_roots;
  CJuxObject configuration = CJuxObject::FromValue(guard.help_root.Scalar());
  while (JuxLib::HasValue(configuration) &&
         JuxLib::ValueArrayFindObject(chain, configuration, 0) == JuxLib::kNotFound) {
    if (const HRESULT hr = chain.Append(configuration); FAILED(hr)) return hr;
    configuration = ObjectGetObject_nexthelpconfiguration(configuration, setup.transaction);
  }
  return S_OK;
}

// The definition's caption and description texts, the model's texts: both
// templates.
HRESULT ParseViewTemplates(const ViewSetup& setup, AppView& view) {
  const CJuxObject& definition = setup.view_definition;
  const auto text = [&](JuxLib::CJuxObjectCache* attribute) {
    return JuxLib::CJuxString::ToAnsiStr(definition.GetStr(setup.transaction, *attribute));
  };
  const HRESULT caption = view.caption_template.Parse(text(JuxRef_objcaption()));
  const HRESULT description = view.description_template.Parse(text(JuxRef_descriptiontext()));
  return FAILED(caption) ? caption : description;
}

// The definition's branch definitions, as its branch filter answers them
// when it names one; the filter's answer is recorded as a guard.
HRESULT LoadFieldDefinitions(ViewSetup& setup, AppView& view) {
  const CJuxObject& definition = setup.view_definition;
  const CJuxValue fields = definition.GetAttribute(setup.transaction, *JuxRef_viewbranches());
  if (const HRESULT hr = view.field_definitions.AssignOrEmpty(fields); FAILED(hr)) return hr;
  const CJuxObject filter = ObjectGetObject_viewbranchfilter(definition, setup.transaction);
  if (!JuxLib::HasValue(filter) || setup.context == nullptr) return S_OK;
  CheckBranchFilterGuard guard(filter, definition, view.field_definitions, CJuxValue());
  if (const HRESULT hr = guard.Evaluate(*setup.context, &guard.result); FAILED(hr)) return hr;
  if (const HRESULT hr = view.field_definitions.AssignOrEmpty(guard.result); FAILED(hr)) return hr;
  return AddViewGuard(setup, guard);
}

// An entry per target-bound aggregate of the definition, with its targets.
HRESULT LoadTargetEntries(const ViewSetup& setup, AppView& view) {
  const JuxLib::CJuxValueArray aggregates =
      ObjectGetAggregateList_viewtargetentries(setup.view_definition, setup.transaction);
  for (std::uint32_t n = 0; n < aggregates.GetCount(); ++n) {
    AppView::TargetBoundEntry& entry = view.target_entries.emplace_back();
    entry.entry = aggregates[n];
    if (const HRESULT hr = LoadBranchTargets(entry.targets, entry.target_count, entry.entry);
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

// A record per entry aggregate of the definition, in order; one that
// cannot be made ends the walk with E_FAIL.
HRESULT LoadDefinitionRecords(const ViewSetup& setup, AppView& view) {
  const JuxLib::CJuxValueArray aggregates =
      ObjectGetAggregateList_viewentries(setup.view_definition, setup.transaction);
  for (std::uint32_t n = 0; n < aggregates.GetCount(); ++n) {
    auto record = std::unique_ptr<ViewDefinitionRecord>(new (std::nothrow) ViewDefinitionRecord());
    if (record == nullptr) return E_FAIL;
    InitDefinitionRecord(*record, JuxLib::CJuxAggregate::FromValue(aggregates[n]));
    if (!view.definition_records.Append(record.get())) return E_FAIL;
    record.release();
  }
  return S_OK;
}

// The task definitions of the view's task pane and its widget, when its
// class gives them.
void LoadViewTasks(const JuxLib::CJuxTransaction& transaction, const CJuxObject& definition,
                   AppView& view) {
  if (definition.HasAttribute(transaction, *JuxRef_viewtasks()).ToBoolean()) {
    view.task_values = JuxLib::CJuxValueArray::FromValue(
        definition.GetAttribute(transaction, *JuxRef_viewtasks()));
  }
  if (definition.HasAttribute(transaction, *JuxRef_viewwidget()).ToBoolean()) {
    view.task_value = definition.GetAttributeValue(transaction, *JuxRef_viewwidget(), 0);
  }
}

}  // namespace

HRESULT LoadViewDefinition(ViewSetup& setup, AppView& view) {
  const CJuxObject& definition = setup.view_definition;
  const JuxLib::CJuxTransaction& transaction = setup.transaction;
  view.view_definition = definition;
  view.language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  // The page tells the client it edits when the view edits its items.
  view.second_setup_value = ObjectGetEnum_viewediting(definition, transaction);
  view.per_object_value = ObjectGetEnum_viewperobject(definition, transaction);
  view.check_created = ObjectGetBoolean_viewcheckcreated(definition, transaction).ToBoolean();
  view.show_object = ObjectGetBoolean_viewshowobject(definition, transaction).ToBoolean();
  view.show_class = ObjectGetBoolean_viewshowclass(definition, transaction).ToBoolean();
  view.display_mode = ObjectGetEnum_viewdisplaymode(definition, transaction);
  view.second_mode = ObjectGetEnum_applicationsetting(definition, transaction);
  HRESULT result = ParseViewTemplates(setup, view);
  if (SUCCEEDED(result)) result = LoadHelpRootChain(setup, view);
  if (SUCCEEDED(result)) result = LoadFieldDefinitions(setup, view);
  if (SUCCEEDED(result)) {
    result = LoadViewProperties(transaction, definition, view.definition_properties);
  }
  if (SUCCEEDED(result)) result = LoadTargetEntries(setup, view);
  if (SUCCEEDED(result)) result = LoadDefinitionRecords(setup, view);
  if (SUCCEEDED(result)) LoadViewTasks(transaction, definition, view);
  return result;
}
