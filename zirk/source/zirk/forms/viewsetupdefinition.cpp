#include "forms/definitionrecord.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/helprootguard.h"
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

}  // namespace

HRESULT LoadViewDefinition(ViewSetup& setup, AppView& view) {
  const CJuxObject& definition = setup.view_definition;
  view.view_definition = definition;
  // The page tells the client it edits when the view edits its items.
  view.second_setup_value = ObjectGetEnum_viewediting(definition, setup.transaction);
  view.check_created = ObjectGetBoolean_viewcheckcreated(definition, setup.transaction).ToBoolean();
  HRESULT result = LoadHelpRootChain(setup, view);
  if (SUCCEEDED(result)) {
    result = LoadViewProperties(setup.transaction, definition, view.definition_properties);
  }
  if (SUCCEEDED(result)) result = LoadDefinitionRecords(setup, view);
  return result;
}
