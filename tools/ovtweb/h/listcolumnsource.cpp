/*
 * Chooses which column setting a list shows and prepares it for display. LoadListColumnSettings
 * works out the start object, the filing key and the list name, lets GetListColumnSetting run the
 * sources, then fills in missing columns, asks the owner, stamps the sort and writes the outcome
 * back. The settings dictionary and the column source are passed by reference and carry state from
 * step to step, so the cascade has to run before the steps that read the column source. Results of
 * optional lookups go to DropResult, while failures in making, checking or sorting the setting
 * reach the caller.
 */
#include "h/listcolumnsource.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <cctype>
#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::string_view kSearchPrefix = "search_";

std::string KeyText(const CJuxValue& value) {
  return JuxLib::CJuxString::ConvertToString(value.Scalar());
}

std::string AddressOf(const CJuxValue& value) {
  return KeyText(CJuxObject::FromValue(value.Scalar()).GetAddress());
}

// Where "search_" starts in `key`, whatever its case; npos without it.
std::size_t SearchPrefixAt(std::string_view key) {
  // The search runs on a lowered copy of equal length, so the position found also holds in `key`
  // itself: "x_SEARCH_abc" gives 2, and the caller cuts the address from the unlowered text at 2 +
  // 7 = 9.
  std::string lowered(key);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered.find(kSearchPrefix);
}

bool IsSearchList(const CJuxValue& attribute) {
  const CJuxObject definition = CJuxObject::FromValue(attribute.Scalar());
  return definition == *JuxRef_listobjects() || definition == *JuxRef_searchobjects();
}

// The lists whose user settings are display view entries.
bool IsSpecialList(const CJuxValue& attribute) {
  const CJuxObject definition = CJuxObject::FromValue(attribute.Scalar());
  return JuxLib::HasValue(definition) && definition.GetClass() == *JuxRef_WebConfiguration();
}

// A setting that exists but lists no columns answers false as well; depending on the caller it
// then gets definition columns, gives way to the template's general setting or receives the label
// column.
bool HasColumns(const CJuxAggregate& setting) {
  return JuxLib::HasValue(setting) &&
         setting.GetAttribute(*JuxRef_viewcolumns()).GetValueCount() > 0;
}

// The template source 4 reads: the model's answer for the template
// (JUX.1.1001.1.179660), the template itself when it answers none.
CJuxObject ResolvedTemplate(const CJuxTransaction& transaction, const CJuxValue& given) {
  const CJuxObject column_template = CJuxObject::FromValue(given.Scalar());
  if (!JuxLib::HasValue(column_template)) return column_template;
  CJuxValue resolved = column_template;
  if (FAILED(ObjectCallAction_ResolveColumnTemplate(
          column_template, transaction, JuxLib::CJuxBoolean::FromBool(true), resolved))) {
    return column_template;
  }
  return CJuxObject::FromValue(resolved.Scalar());
}

// The first setting of the owner's decision (JUX.1.1.1.17778 with
// `first`); `handled` tells whether it decided.
CJuxAggregate OwnerDecision(const CJuxTransaction& transaction, const ListColumnRequest& request,
                            bool first, bool& handled) {
  CJuxValue decided;
  CJuxValue list;
  handled = false;
  if (!JuxLib::HasValue(request.owner) ||
      FAILED(ObjectCallAction_ColumnValuesAction(request.owner, transaction, request.attribute,
                                                 JuxLib::CJuxBoolean::FromBool(first), decided,
                                                 list))) {
    return CJuxAggregate();
  }
  // With `first`, a decision gives a blank setting and `handled` true, while no decision gives the
  // list's first element and `handled` false. Without `first` the first element counts whatever
  // was decided.
  handled = decided.ToBoolean();
  // The first call's settings count only when the owner did not decide.
  if (list.GetValueCount() == 0 || (first && handled)) return CJuxAggregate();
  return CJuxAggregate::FromValue(JuxLib::GetListElement(list, 0));
}

// The user's setting at `place`, else `setting` as it was.
CJuxAggregate UserSetting(const CJuxTransaction& transaction, const CJuxValue& attribute,
                          const UserListPlace& place, CJuxValue* groups,
                          CJuxAggregate setting = CJuxAggregate()) {
  // `setting` goes in as the fallback and comes out as the answer: the cascade passes the
  // dictionary's view here, and it survives when the store holds none. A failure goes to
  // DropResult, so what was loaded is still used.
  DropResult("storing a list setting without its dead columns",
             LoadUserColumnSetting(transaction, place, attribute, setting, groups));
  return setting;
}

// Source 5's setting: the user's for the other object (with its groups);
// unless definition-columns-off, one without columns takes those of the
// other object's definitions, and without one a new setting shows them.
CJuxAggregate OtherObjectSetting(const CJuxTransaction& transaction,
                                 const ListColumnRequest& request, std::string_view list_name,
                                 std::string_view column_key, CJuxValue* groups) {
  const std::string identification = AddressOf(request.other);
  CJuxAggregate setting = UserSetting(transaction, request.attribute,
                                      {list_name, identification, "ox", column_key}, groups);
  if (HasColumns(setting)) return setting;
  CJuxValueArray columns;
  // The built columns count only if the build succeeds, yields at least one and the request does
  // not switch them off; otherwise the user's setting goes back as found, blank or without
  // columns.
  if (FAILED(BuildColumnsFromDefinitions(transaction, list_name,
                                         CJuxObject::FromValue(request.other.Scalar()), columns)) ||
      columns.GetCount() == 0 || request.definition_columns_off) {
    return setting;
  }
  CJuxAggregate built;
  HRESULT hr = S_OK;
  if (JuxLib::HasValue(setting)) {
    // Changing a copy keeps the built columns out of the setting the user's store gave, and the
    // copy brings along its other attributes, such as the filter object.
    built = setting.Copy();
  } else {
    built = CJuxAggregate::Create(*JuxRef_DisplayView());
    hr = AggregateSet_viewattribute(built, request.attribute);
  }
  if (SUCCEEDED(hr)) hr = AggregateSet_viewcolumns(built, columns);
  return SUCCEEDED(hr) ? built : setting;
}

// A source runs when it is the stored one, or the cascade is automatic.
struct Cascade {
  std::int64_t source = 0;
  bool automatic = false;
  // With 3 stored and the cascade not automatic, Runs(3) is true and Runs(2), Runs(4) and Runs(5)
  // are false; an automatic cascade answers true for each number.
  bool Runs(std::int64_t number) const { return automatic || source == number; }
};

}  // namespace

void PrepareListSource(const CJuxTransaction&, const CJuxObject&, const CJuxValue&,
                       CJuxValue& settings_key, CJuxValue& other) {
  settings_key = CJuxValue();
  other = CJuxValue();
}

HRESULT ResolveSearchSettingsClass(const CJuxObject& owner, const CJuxValue& attribute,
                                   std::string_view settings_key, CJuxObject& start,
                                   bool& default_off, bool& search) {
  const std::size_t at = SearchPrefixAt(settings_key);
  if (at == std::string_view::npos || !IsSearchList(attribute)) {
    // The caller's values of `default_off` and `search` stay as they are on this path.
    start = JuxLib::HasValue(owner) ? owner.GetClass() : CJuxObject();
    return S_OK;
  }
  const std::string address(settings_key.substr(at + kSearchPrefix.size()));
  // The flags are set before the lookup, so they hold even when the address names nothing and the
  // result is a failure.
  default_off = false;
  search = true;
  start = JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
  return start.GetResult();
}

CJuxObject ResolveSearchSettingsKey(const CJuxObject& owner, const CJuxValue& attribute,
                                    std::string_view settings_key, bool& default_off,
                                    bool& search) {
  CJuxObject start;
  // A key naming no object leaves the walk without a start.
  DropResult(
      "looking the search object up",
      ResolveSearchSettingsClass(owner, attribute, settings_key, start, default_off, search));
  return start;
}

// The blocks stand in order of precedence, and the later ones need a still blank `result`, so the
// first answer ends the search. A stored 3, for example, makes the cascade non-automatic: the
// user's settings, both owner decisions and source 2 are passed over, and only
// FindClassColumnSetting runs.
CJuxAggregate GetListColumnSetting(const CJuxTransaction& transaction,
                                   const ListColumnRequest& request, CJuxDictionary& list_settings,
                                   CJuxValue& column_source, std::string_view key,
                                   const CJuxObject& start, bool owner_action, bool search) {
  const CJuxObject definition = CJuxObject::FromValue(request.attribute.Scalar());
  std::string list_name(request.list_name);
  // The request is passed on with its name as it came, so the fallback LoadListColumnSettings
  // works out is worked out here too; both need the same name to find the same user entries.
  if (list_name.empty() && JuxLib::HasValue(definition)) {
    list_name = KeyText(ObjectGetString_langcode(definition, transaction));
  }
  const bool special = IsSpecialList(request.attribute);
  const std::string owner_address = AddressOf(request.owner);
  // An empty dictionary the caller made counts as given and is not replaced; only a blank one is
  // loaded.
  if (!JuxLib::HasValue(list_settings)) {
    // A copy: what the list shows now is written into it, not the store.
    const CJuxDictionary stored =
        LoadListSettingsDictionary(ReadUserSettings(transaction), list_name, owner_address, "ox");
    if (JuxLib::HasValue(stored)) list_settings = stored.Copy();
  }
  // This has to come before the cascade is set up, since the stored number decides which sources
  // run. A column source the caller gives wins over the one in the dictionary.
  if (!JuxLib::HasValue(column_source) && JuxLib::HasValue(list_settings)) {
    column_source = list_settings.GetEntryValue("columnsource");
  }
  const std::string column_key = DefaultColumnKey(list_settings);
  CJuxValue given_template = request.column_template;
  if (!JuxLib::HasValue(given_template) && JuxLib::HasValue(list_settings)) {
    given_template = list_settings.GetEntryValue("columntempl");
  }
  const CJuxObject column_template = ResolvedTemplate(transaction, given_template);

  Cascade cascade;
  cascade.source = JuxLib::HasValue(column_source) ? column_source.ToInteger() : 0;
  // Source 5 counts as automatic like 0, but differs below: with 5 a view already in the
  // dictionary stands, with 0 the user's stored setting is looked up and may replace it.
  // Personal-off also makes the cascade automatic, whatever number is stored.
  cascade.automatic = cascade.source == 0 || cascade.source == 5 || request.personal_off;
  CJuxAggregate result;
  std::int64_t used = -1;
  bool handled = false;
  CJuxValue groups;
  const std::string identification = key.empty() ? owner_address : std::string(key);
  // The block covers the view in the dictionary and the owner's first decision as well as sources
  // 0 and 1, so personal-off skips all four.
  if (!request.personal_off) {
    if (cascade.automatic && JuxLib::HasValue(list_settings)) {
      result = CJuxAggregate::FromValue(list_settings.GetEntryValue(column_key.c_str()));
    }
    if (cascade.source == 0 || (cascade.automatic && !JuxLib::HasValue(result))) {
      const CJuxAggregate found =
          special ? SelectDisplayViewColumnSetting(transaction, request.owner, request.attribute)
                  : UserSetting(transaction, request.attribute,
                                {list_name, identification, "ox", column_key}, &groups, result);
      if (JuxLib::HasValue(found)) result = found;
      // Noted even when nothing was found; a later numbered source that runs puts its own number
      // here, and the number is used only if there is a result.
      used = 0;
    }
    if (cascade.automatic && !JuxLib::HasValue(result)) {
      result = OwnerDecision(transaction, request, true, handled);
    }
    // A handled first decision closes sources 1 and 2 and the second decision, but not 5, 3 and 4,
    // whose conditions leave `handled` out.
    if (!handled && (cascade.source == 1 || (cascade.automatic && !JuxLib::HasValue(result)))) {
      const CJuxObject owner_class =
          JuxLib::HasValue(request.owner) ? request.owner.GetClass() : CJuxObject();
      result = special
                   ? SelectDisplayViewColumnSetting(transaction, owner_class, CJuxValue())
                   : UserSetting(transaction, request.attribute,
                                 {list_name, KeyText(owner_class.GetReference()), "oc", column_key},
                                 &groups);
      used = 1;
    }
  }
  if (!handled && !JuxLib::HasValue(result) && cascade.Runs(2)) {
    result = SelectColumnSettingFromAttribute(transaction, request.owner, *JuxRef_objectviews(),
                                              request.attribute);
    used = 2;
  }
  if (!handled && !JuxLib::HasValue(result) && cascade.automatic) {
    bool decided = false;
    result = OwnerDecision(transaction, request, false, decided);
    if (JuxLib::HasValue(result)) used = 5;
  }
  // Without another object the step is passed over and `used` keeps its number, so a stored 5
  // still goes on to the classes and the template.
  if (!JuxLib::HasValue(result) && cascade.Runs(5) && JuxLib::HasValue(request.other)) {
    result = OtherObjectSetting(transaction, request, list_name, column_key, &groups);
    used = 5;
  }
  if (!JuxLib::HasValue(result) && cascade.Runs(3)) {
    result = FindClassColumnSetting(transaction, request.owner, start, request.attribute, search);
    used = 3;
  }
  if (!JuxLib::HasValue(result) && cascade.Runs(4)) {
    result = SelectColumnSettingFromAttribute(transaction, column_template,
                                              *JuxRef_templatecolumns(), request.attribute);
    // The test is for columns, not just for a setting, so a template setting for this list that
    // names no columns also gives way to the one filed under viewattributes.
    if (!HasColumns(result)) {
      result = SelectColumnSettingFromAttribute(
          transaction, column_template, *JuxRef_templatecolumns(), *JuxRef_viewattributes());
    }
    used = 4;
  }
  // A number that is already there stays: with 5 stored, a setting found by source 3 still leaves
  // 5.
  if (!JuxLib::HasValue(column_source) && JuxLib::HasValue(result) && used >= 0) {
    column_source = JuxLib::CJuxInteger::FromInt64(used);
  }
  // LoadListColumnSettings passes false, because it puts the same question to the owner itself
  // once the label column is in place.
  if (owner_action && JuxLib::HasValue(request.owner)) {
    CJuxValue adjusted = result;
    if (SUCCEEDED(ObjectCallAction_ColumnSettingAction(request.owner, transaction, adjusted,
                                                       request.attribute, CJuxValue()))) {
      result = CJuxAggregate::FromValue(adjusted.Scalar());
    }
  }
  if (cascade.automatic && JuxLib::HasValue(list_settings) &&
      list_settings.GetEntryValueCount("groups") == 0 && groups.GetValueCount() > 0) {
    DropResult("taking over the user's groups", list_settings.SetEntry("groups", groups));
  }
  return result;
}

namespace {

// This replaces the whole column list by a single column, so it suits only a setting without
// columns, which the caller tests for.
HRESULT AddLabelColumn(CJuxAggregate& setting) {
  CJuxAggregate column = CreateColumnAggregate();
  if (!JuxLib::HasValue(column)) return E_OUTOFMEMORY;
  HRESULT hr = AggregateSet_columnpath(column, CJuxValueArray::FromObject(*JuxRef_objlabel()));
  if (SUCCEEDED(hr)) hr = AggregateSet_viewcolumns(setting, CJuxValueArray::FromValues(&column, 1));
  return hr;
}

// `hr` is written on each path, and callers have to test it rather than the setting, which comes
// back non-blank even when storing an attribute in it failed.
CJuxAggregate NewSetting(const ListColumnRequest& request, HRESULT& hr) {
  CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
  if (!JuxLib::HasValue(setting)) {
    hr = E_OUTOFMEMORY;
    return setting;
  }
  hr = setting.SetAttribute(*JuxRef_viewattribute(), request.attribute);
  if (SUCCEEDED(hr) && JuxLib::HasValue(request.definition_object)) {
    hr = setting.SetAttribute(*JuxRef_filterobject(), request.definition_object);
  }
  return setting;
}

// The search result's fuzzy setting in the dictionary, its columns the
// user's; the first failure of making it.
HRESULT LoadFuzzyColumns(const CJuxTransaction& transaction, const ListColumnRequest& request,
                         const UserListPlace& place, CJuxDictionary& list_settings,
                         CJuxValue& fuzzy_columns) {
  DropResult("storing fuzzy columns without their dead columns",
             LoadUserColumns(transaction, place, request.attribute, fuzzy_columns));
  CJuxAggregate fuzzy;
  if (JuxLib::HasValue(list_settings)) {
    fuzzy = CJuxAggregate::FromValue(list_settings.GetEntryValue("columnsfuzzy"));
  }
  HRESULT hr = S_OK;
  // An empty request does here, as the attribute and the definition object are set below for a new
  // and a stored setting alike.
  if (!JuxLib::HasValue(fuzzy)) fuzzy = NewSetting(ListColumnRequest{}, hr);
  if (FAILED(hr)) return hr;
  if (JuxLib::HasValue(request.attribute)) {
    hr = fuzzy.SetAttribute(*JuxRef_viewattribute(), request.attribute);
  }
  if (SUCCEEDED(hr)) hr = fuzzy.SetAttribute(*JuxRef_filterobject(), request.definition_object);
  if (SUCCEEDED(hr)) hr = fuzzy.SetAttribute(*JuxRef_viewcolumns(), fuzzy_columns);
  if (SUCCEEDED(hr) && JuxLib::HasValue(list_settings)) {
    hr = list_settings.SetEntry("columnsfuzzy", CJuxValueArray::FromValues(&fuzzy, 1));
  }
  return hr;
}

HRESULT CheckSetting(const CJuxTransaction& transaction, const ListColumnRequest& request,
                     CJuxAggregate& setting) {
  const CJuxObject definition = CJuxObject::FromValue(request.attribute.Scalar());
  return SyncColumnsWithAttributes(
      transaction,
      CJuxObject::FromValue(definition.GetAttributeValue(transaction, *JuxRef_attrtype(), 0)),
      setting);
}

// The dictionary keeps what the list shows now.
HRESULT WriteListSettings(const ListColumnRequest& request, CJuxDictionary& list_settings,
                          const char* sort_key, const char* column_key, const CJuxValueArray& sort,
                          const CJuxAggregate& setting, const CJuxValue& column_source,
                          bool search_list, const CJuxValue& fuzzy_columns) {
  // Each entry is written only if the ones before it succeeded, so a failure leaves the earlier
  // entries changed and the later ones as they were.
  HRESULT hr = list_settings.SetEntry(sort_key, sort);
  if (SUCCEEDED(hr))
    hr = list_settings.SetEntry(column_key, CJuxValueArray::FromValues(&setting, 1));
  if (SUCCEEDED(hr)) hr = list_settings.SetEntry("columnsource", column_source);
  if (SUCCEEDED(hr) && JuxLib::HasValue(request.column_template)) {
    hr = list_settings.SetEntry("columntempl", request.column_template);
  }
  CJuxAggregate fuzzy = CJuxAggregate::FromValue(list_settings.GetEntryValue("columnsfuzzy"));
  // LoadFuzzyColumns filed the fuzzy setting before the sort was applied, so its columns are
  // written again here, now with their sort.
  if (SUCCEEDED(hr) && search_list && JuxLib::HasValue(fuzzy)) {
    hr = fuzzy.SetAttribute(*JuxRef_viewcolumns(), fuzzy_columns);
    if (SUCCEEDED(hr)) {
      hr = list_settings.SetEntry("columnsfuzzy", CJuxValueArray::FromValues(&fuzzy, 1));
    }
  }
  return hr;
}

}  // namespace

// When no source answers and no settings key is given, a new setting gets the label column,
// `column_source` stays blank, and the dictionary holds that setting under its column key
// afterwards.
HRESULT LoadListColumnSettings(const CJuxTransaction& transaction, const ListColumnRequest& request,
                               CJuxDictionary& list_settings, CJuxValue& column_source,
                               CJuxAggregate& setting, CJuxValue& fuzzy_columns) {
  const std::string settings_key = KeyText(request.settings_key);
  bool default_off = request.default_off;
  bool search = false;
  CJuxObject start = JuxLib::HasValue(request.owner) ? request.owner.GetClass() : CJuxObject();
  if (!settings_key.empty()) {
    start = ResolveSearchSettingsKey(request.owner, request.attribute, settings_key, default_off,
                                     search);
  }
  std::string key = settings_key;
  if (key.empty()) key = AddressOf(request.owner);
  if (key.empty()) key = AddressOf(request.other);
  std::string list_name(request.list_name);
  const CJuxObject definition = CJuxObject::FromValue(request.attribute.Scalar());
  if (list_name.empty() && JuxLib::HasValue(definition)) {
    list_name = KeyText(ObjectGetString_langcode(definition, transaction));
  }

  HRESULT result = S_OK;
  setting = GetListColumnSetting(transaction, request, list_settings, column_source, key, start,
                                 false, search);
  const bool found = JuxLib::HasValue(setting);
  if (!found) {
    setting = NewSetting(request, result);
    if (FAILED(result)) return result;
  } else {
    // The steps below change the columns, so they work on a copy and leave the setting a source
    // handed out alone.
    setting = setting.Copy();
  }
  if (found && request.check_found) {
    result = CheckSetting(transaction, request, setting);
  }
  // Only the key's text counts here, not the attribute: a "search_" key on an ordinary list still
  // brings fuzzy columns, although `search` stays false for it.
  const bool search_list = SearchPrefixAt(settings_key) != std::string::npos;
  if (SUCCEEDED(result) && !default_off) {
    if (!HasColumns(setting)) result = AddLabelColumn(setting);
    // A blank source reads as 0. A search list whose setting came from the classes has 3 by now
    // and gets no fuzzy columns.
    const std::int64_t source = JuxLib::HasValue(column_source) ? column_source.ToInteger() : 0;
    if (SUCCEEDED(result) && search_list && source == 0) {
      result = LoadFuzzyColumns(transaction, request, {list_name, key, "ox", "columnsfuzzy"},
                                list_settings, fuzzy_columns);
    }
  } else if (SUCCEEDED(result) && default_off && request.validate) {
    result = CheckSetting(transaction, request, setting);
  }
  // The owner sees the setting after the label column was added, and its answer is taken only when
  // it holds a setting; a failed call or a blank answer keeps the present one.
  if (JuxLib::HasValue(request.owner)) {
    CJuxValue adjusted = setting;
    if (SUCCEEDED(ObjectCallAction_ColumnSettingAction(request.owner, transaction, adjusted,
                                                       request.attribute, CJuxValue())) &&
        JuxLib::HasValue(CJuxAggregate::FromValue(adjusted.Scalar()))) {
      setting = CJuxAggregate::FromValue(adjusted.Scalar());
    }
  }
  // The presence of the entry decides, not its value: "usesimplecolumns" holding false still
  // selects the simple keys.
  const bool simple =
      JuxLib::HasValue(list_settings) && list_settings.TestEntry("usesimplecolumns");
  const char* column_key = simple ? "columnssimple" : "columns";
  const char* sort_key = simple ? "sortsimple" : "sort";
  CJuxValueArray columns;
  DropResult("reading the setting's columns",
             columns.AssignOrEmpty(setting.GetAttribute(*JuxRef_viewcolumns())));
  CJuxValue stored_sort;
  FindUserListSetting(transaction, list_name, key, sort_key, stored_sort);
  CJuxValueArray sort;
  DropResult("reading the stored sort", sort.AssignOrEmpty(stored_sort));
  // Criteria are gathered from the columns only if no sort is stored. A stored list counts as soon
  // as it has one entry.
  if (sort.GetCount() == 0 && SUCCEEDED(result)) result = OrderSortCriteria(sort, columns);
  if (SUCCEEDED(result)) result = ApplyColumnSort(transaction, sort, columns);
  if (SUCCEEDED(result) && fuzzy_columns.GetValueCount() > 0) {
    CJuxValueArray fuzzy;
    result = fuzzy.Assign(fuzzy_columns);
    if (SUCCEEDED(result)) result = ApplyColumnSort(transaction, sort, fuzzy);
    if (SUCCEEDED(result)) fuzzy_columns = fuzzy;
  }
  // The columns and the dictionary are written after a failure too, and `result` keeps the first
  // error, since a later one is taken only while it is still a success.
  if (const HRESULT set = setting.SetAttribute(*JuxRef_viewcolumns(), columns); SUCCEEDED(result)) {
    result = set;
  }
  if (JuxLib::HasValue(list_settings)) {
    const HRESULT written = WriteListSettings(request, list_settings, sort_key, column_key, sort,
                                              setting, column_source, search_list, fuzzy_columns);
    if (SUCCEEDED(result)) result = written;
  }
  return result;
}
