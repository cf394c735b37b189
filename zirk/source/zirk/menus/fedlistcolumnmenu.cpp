/*
 * Answers a kernel method call with the JSON menu of one list column's head. The key from
 * parameter 1 is turned into stored parameters, these into a FedListColumn, and that together with
 * the list's settings into the ColumnMenuFacts from which the shared column menu is built and
 * serialised. Failing to read parameters or settings only leaves defaults in place, so a plainer
 * menu still comes out; failing to build or serialise is returned to the caller.
 */
#include "menus/fedlistcolumnmenu.h"

#include "h/droppedresult.h"
#include "h/elementstack.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnmenu.h"
#include "h/listcolumnsettings.h"
#include "h/menuctx.h"
#include "h/sortentry.h"
#include "h/strbuffer.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The list parameters the kernel keeps under `key`; blank when it keeps
// none.
JuxLib::CJuxDictionary ReadParameters(const CJuxObject& user,
                                      const JuxLib::CJuxTransaction& transaction,
                                      const CJuxValue& key) {
  CJuxValue parameters;
  CJuxValue unused;
  // A key the kernel does not know leaves the parameters blank: the menu
  // is built from nothing.
  DropResult(
      "reading a fed list's parameters",
      ObjectCallAction_DecodeClientText(user, transaction, key, parameters, CJuxValue(), unused));
  return JuxLib::CJuxDictionary::FromValue(parameters);
}

FedListColumn ReadColumn(const JuxLib::CJuxDictionary& parameters) {
  FedListColumn list;
  // Without parameters the defaults stand: an empty column key, no object or attribute, nothing
  // hidden and no browser sort.
  if (!JuxLib::HasValue(parameters)) return list;
  list.column_key = JuxLib::CJuxString::ToString(parameters.GetEntryValue("colkey"));
  list.object = CJuxObject::FromValue(parameters.GetEntryValue("object"));
  list.attribute = CJuxObject::FromValue(parameters.GetEntryValue("attrdef"));
  list.hide_sort_menu = parameters.GetEntryValue("hidesortmenu").ToBoolean();
  list.hide_group_menu = parameters.GetEntryValue("hidegroupmenu").ToBoolean();
  list.client_sort = parameters.GetEntryValue("clientsort").ToBoolean();
  list.client_direction = parameters.GetEntryValue("clientsortmode").ToInteger();
  return list;
}

// The column's place and state from the list settings that apply.
void TakeColumnState(const JuxLib::CJuxTransaction& transaction, const FedListColumn& list,
                     ColumnMenuFacts& facts) {
  // Starts as an empty list, so a read that fails or sets nothing still leaves a list to select
  // from.
  CJuxValue settings = JuxLib::CJuxValueArray();
  DropResult(
      "reading a fed list's settings",
      ObjectCallAction_ReadFedListSettings(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                           list.attribute, list.object, settings));
  const CJuxAggregate setting = SelectColumnSetting(transaction, settings, list.attribute, true);
  // With no matching setting, count and index keep their defaults and the menu is built without a
  // place for the column.
  if (!JuxLib::HasValue(setting)) return;
  const JuxLib::CJuxValueArray columns = AggregateGetAggregateList_viewcolumns(setting);
  facts.count = columns.GetCount();
  // An index equal to the count means not found. Count and index are stored before the return
  // below, so for an unknown key among three columns the menu builder sees 3 and 3, with no sort,
  // group or fixed state.
  facts.index = FindColumnByKey(columns, list.column_key, transaction);
  if (facts.index >= facts.count) return;
  const auto column = CJuxAggregate::FromValue(columns[static_cast<std::uint32_t>(facts.index)]);
  const JuxLib::CJuxValueArray path = AggregateGetObjectList_columnpath(column);
  // A path may lead through several attributes; the last one is what the column shows.
  if (path.GetCount() > 0) facts.attribute = CJuxObject::FromValue(path[path.GetCount() - 1]);
  facts.direction = AggregateGetEnum_columnsort(column).ToInteger();
  facts.group_mode = AggregateGetEnum_columngroup(column).ToInteger();
  facts.fixed = AggregateGetBoolean_columnfixed(column).ToBoolean();
}

}  // namespace

std::uint32_t FindColumnByKey(const CJuxValue& columns, const std::string& column_key,
                              const JuxLib::CJuxTransaction& transaction) {
  const std::uint32_t count = columns.GetValueCount();
  JuxLib::CJuxValueArray path;
  // A key text that can't be resolved counts as not found, the same answer as a path that matches
  // no column.
  if (FAILED(ResolveColumnText(column_key, path))) return count;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    if (SameAttributePath(AggregateGetObjectList_columnpath(column), path, transaction)) return i;
  }
  return count;
}

HRESULT BuildFedListColumnMenu(const JuxLib::CJuxTransaction& transaction,
                               const FedListColumn& list, std::string& text) {
  ColumnMenuFacts facts;
  facts.column_key = list.column_key;
  facts.columns_changeable = true;
  facts.hide_sort_menu = list.hide_sort_menu;
  facts.hide_group_menu = list.hide_group_menu;
  facts.client_sort = list.client_sort;
  facts.object_list = true;
  facts.filter_hidden = true;
  facts.fed_list = true;
  TakeColumnState(transaction, list, facts);
  // Must follow TakeColumnState, which writes the column's stored direction into the same field. A
  // column stored with direction 1 and a clientsortmode of 2 ends up with 2; its group mode stays
  // the stored one.
  if (list.client_sort) facts.direction = list.client_direction;

  CMenuCtx menu;
  if (HRESULT hr = BuildListColumnMenu(menu, transaction, facts); FAILED(hr)) return hr;
  StrBuffer* buffer = nullptr;
  if (HRESULT hr = menu.GetBuffer(&buffer); FAILED(hr)) return hr;
  if (HRESULT hr = menu.GenerateOutput(ElementStack::kOutputJson, &menu); FAILED(hr)) return hr;
  // Copies the text out before Reset empties the buffer. This is the first write to `text`, so an
  // earlier failure leaves the caller's string as it was.
  text = std::string(buffer->View());
  buffer->Reset();
  return S_OK;
}

HRESULT OVTZIRKGetFeededListColumnMenu(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                       JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  if (HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  // The conditional yields a temporary in both cases, a copy of the caller's transaction or a
  // default one, and the reference keeps it alive until the function returns.
  const JuxLib::CJuxTransaction& tx =
      transaction != nullptr ? *transaction : JuxLib::CJuxTransaction();
  const CJuxValue key = JuxLib::GetParameterValue(*method, 1, *JuxRef_String());
  const FedListColumn list =
      ReadColumn(ReadParameters(JuxLib::CJuxRuntime::GetCurrentUser(), tx, key));
  std::string text;
  if (HRESULT hr = BuildFedListColumnMenu(tx, list, text); FAILED(hr)) return hr;
  // An empty text is answered as a blank value, not as an empty string.
  const CJuxValue answer = text.empty() ? CJuxValue() : JuxLib::CJuxString::FromCStr(text.c_str());
  return JuxLib::SetParameter(*method, 2, *JuxRef_String(), answer);
}
