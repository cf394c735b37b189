/*
 * Finds the column settings that apply to a list, looking in the user's environment settings, the
 * user's own entries or the classes of an object, and builds columns from item definitions or
 * visible attributes. The setting lookups meet in SelectColumnSetting, which picks by key and
 * attribute and returns a copy without the columns whose objects are gone. If that cleaning
 * changed something, LoadUserColumnSetting and SelectDisplayViewColumnSetting store the result, so
 * these reads can also write. A lookup that finds nothing gives a blank object or leaves the
 * caller's output as it was, mostly without an error.
 */
#include "h/listcolumnsettings.h"

#include "h/displayviewlist.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/scoperule.h"
#include "h/sortentry.h"
#include "h/usersettingswrite.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <string>
#include <utility>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// A blank dictionary gives a blank level, so lookups can be chained without a test at each step.
// The key is copied into a string because a string_view need not end in a null character.
CJuxDictionary Level(const CJuxDictionary& dictionary, std::string_view key) {
  if (!JuxLib::HasValue(dictionary)) return CJuxDictionary();
  return CJuxDictionary::FromValue(dictionary.GetEntryValue(std::string(key).c_str()));
}

std::string TextOf(const CJuxValue& value) { return JuxLib::CJuxString::ConvertToString(value); }

}  // namespace

CJuxDictionary ReadUserSettings(const CJuxTransaction& transaction) {
  // Without a current user environment the settings are blank, which the lookups below treat like
  // a list that has nothing stored.
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  if (!JuxLib::HasValue(environment)) return CJuxDictionary();
  return CJuxDictionary::FromValue(
      environment.GetAttributeValue(transaction, *JuxRef_envsettings(), 0));
}

CJuxDictionary LoadListSettingsDictionary(const CJuxValue& settings, std::string_view list_name,
                                          std::string_view identification, std::string_view scope) {
  CJuxDictionary level = Level(CJuxDictionary::FromValue(settings.Scalar()), scope);
  if (scope != "ad") level = Level(level, identification);
  return Level(level, list_name);
}

void CopyStoredTableBasedFlag(const CJuxTransaction& transaction, CJuxDictionary& list_settings,
                              std::string_view list_name, std::string_view identification,
                              std::string_view scope) {
  // Nothing is created here: a blank `list_settings` stays blank. If the stored settings lack the
  // flag, whatever `list_settings` already holds for it stays too.
  if (!JuxLib::HasValue(list_settings)) return;
  const CJuxDictionary stored =
      LoadListSettingsDictionary(ReadUserSettings(transaction), list_name, identification, scope);
  if (!JuxLib::HasValue(stored) || !stored.TestEntry("tablebased")) return;
  DropResult("taking over the table-based flag", list_settings.CopyEntry(stored, "tablebased"));
}

void ReadStoredColumnSource(const CJuxTransaction& transaction, std::string_view list_name,
                            std::string_view identification, CJuxValue& column_source,
                            CJuxValue& column_template) {
  // Looks only in scope "ox". Once the list is found both outputs are overwritten, even if just
  // one of the entries exists; without the list both keep the caller's values.
  const CJuxDictionary list =
      LoadListSettingsDictionary(ReadUserSettings(transaction), list_name, identification, "ox");
  if (!JuxLib::HasValue(list)) return;
  column_source = list.GetEntryValue("columnsource");
  column_template = list.GetEntryValue("columntempl");
}

namespace {

// The user's entries of `type` (JUX.1.1001.1.439157); empty when the read
// fails.
CJuxValue ReadUserEntries(const CJuxTransaction& transaction, const CJuxValue& type) {
  CJuxValue entries;
  // The error is not passed on, so callers cannot tell a failed read from a user without entries.
  if (FAILED(ObjectCallAction_ReadColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                             transaction, type, entries))) {
    return CJuxValue();
  }
  return entries;
}

}  // namespace

void FindUserListSetting(const CJuxTransaction& transaction, std::string_view list_name,
                         std::string_view settings_key, std::string_view setting_name,
                         CJuxValue& values) {
  // Without a list name or a settings key nothing is read and `values` stays as it was.
  if (list_name.empty() || settings_key.empty()) return;
  const CJuxValue entries = ReadUserEntries(transaction, *JuxRef_ColumnInfo());
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
    const CJuxValueArray found = AggregateGetStringList_columninfovalues(entry);
    // An entry without values, or whose first value is an error, is passed over before its names
    // are compared, so a later entry with the same names can still be found. The first usable
    // match wins.
    if (found.GetCount() == 0 || FAILED(found[0].GetResult())) continue;
    if (TextOf(AggregateGetString_columninfodata(entry)) == setting_name &&
        TextOf(AggregateGetString_columninfoview(entry)) == list_name &&
        TextOf(AggregateGetString_columninfokey(entry)) == settings_key) {
      values = found;
      return;
    }
  }
}

CJuxAggregate FindDisplayViewEntry(const CJuxTransaction& transaction, const CJuxObject& owner,
                                   const CJuxValue& attribute, std::int64_t& index) {
  // Stays -1 unless a stored entry matches, which is how a caller tells a stored entry from the
  // new one made at the end.
  index = -1;
  if (!JuxLib::HasValue(owner)) return CJuxAggregate();
  const CJuxObject wanted = CJuxObject::FromValue(attribute.Scalar());
  const CJuxValue entries = ReadUserEntries(transaction, *JuxRef_ListEntryType());
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
    // Both must match: one owner can have an entry for each of its list attributes.
    if (AggregateGetObject_entryowner(entry) == owner &&
        AggregateGetObject_entryattribute(entry) == wanted) {
      index = i;
      return entry;
    }
  }
  // The new entry exists only in memory. It already names owner and list, so a caller can fill it
  // and store it, but nothing in this function writes it to the user's settings.
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_ListEntryType());
  DropResult("naming the owner of a new display view entry", AggregateSet_entryowner(entry, owner));
  DropResult("naming the list of a new display view entry",
             AggregateSet_entryattribute(entry, wanted));
  return entry;
}

void GetDisplayViewColumnSource(const CJuxTransaction& transaction, const CJuxObject& owner,
                                const CJuxValue& attribute, CJuxValue& column_source,
                                CJuxValue& column_template) {
  if (!JuxLib::HasValue(owner) || !JuxLib::HasValue(attribute)) return;
  std::int64_t index = -1;
  // The position is not needed here. For a list without a stored entry this reads from a new
  // entry, so the outputs are still set.
  const CJuxAggregate entry = FindDisplayViewEntry(transaction, owner, attribute, index);
  const JuxLib::CJuxInteger source = AggregateGetInteger_entrycolumnsource(entry);
  // A missing source is reported as the integer 0, so after this line the caller has a number and
  // not a blank.
  column_source = JuxLib::HasValue(source) ? CJuxValue(source) : JuxLib::CJuxInteger::FromInt64(0);
  column_template = AggregateGetObject_entrytemplate(entry);
}

CJuxAggregate CreateColumnAggregate() {
  // The start has to come before the class reference is used to create the aggregate. Its result
  // is dropped, so a caller that must notice a failure tests the aggregate, as ColumnOfDefinition
  // does.
  DropResult("starting the kernel for a column", JuxLib::CJuxRuntime::BootStatic());
  return CJuxAggregate::Create(*JuxRef_ColumnSetting());
}

// `found_ghost` is only ever set to true, so it must come in as false: a true passed in would
// replace `columns` even when no ghost was found.
HRESULT RemoveGhostColumns(const CJuxTransaction& transaction, bool& found_ghost,
                           CJuxValue& columns) {
  CJuxValueArray kept;
  const std::uint32_t count = columns.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxValue criterion = JuxLib::GetListElement(columns, i);
    const CJuxValueArray path =
        AggregateGetObjectList_columnpath(CJuxAggregate::FromValue(criterion));
    // A column without a path is not kept, but does not count as a ghost either. Of one such
    // column, one ghost and one live column only the live one remains; without the ghost the list
    // is left untouched.
    if (path.GetCount() == 0) continue;
    bool ghost = false;
    // One object gone anywhere along the path is enough to drop the column, so the search stops at
    // the first.
    for (std::uint32_t step = 0; step < path.GetCount() && !ghost; ++step) {
      ghost = JuxTools::IsGhost(transaction, path[step]);
    }
    if (ghost) {
      found_ghost = true;
      continue;
    }
    // On this failure `columns` still has its old content, because it is replaced only after the
    // loop.
    if (FAILED(kept.Append(criterion))) return E_OUTOFMEMORY;
  }
  if (found_ghost) columns = kept;
  return S_OK;
}

namespace {

// An object with id 0 counts as no key, just like a blank one.
bool HasKey(const CJuxObject& key) { return JuxLib::HasValue(key) && key.GetID() != 0; }

// One pass over the settings made for `key` (blank: those without a key).
CJuxAggregate SelectForKey(const CJuxValue& settings_list, const CJuxObject& attribute,
                           const CJuxObject& key) {
  // A setting for exactly `attribute` returns at once. The general one, whose attribute is
  // viewattributes, is only remembered until the end, so it loses to an exact match later in the
  // list; of several general ones the last is used.
  CJuxAggregate fallback;
  for (std::uint32_t i = 0, count = settings_list.GetValueCount(); i < count; ++i) {
    const CJuxAggregate setting =
        CJuxAggregate::FromValue(JuxLib::GetListElement(settings_list, i));
    const CJuxObject own_key = AggregateGetObject_viewkey(setting);
    // With a key only settings of that very key pass. Without one only keyless settings do, so a
    // setting made for some scope never leaks into the general search.
    if (HasKey(key) ? !(own_key == key) : HasKey(own_key)) continue;
    const CJuxObject applies = AggregateGetObject_viewattribute(setting);
    // A blank attribute cannot match exactly, so in that case only the general setting can be
    // found.
    if (JuxLib::HasValue(attribute) && applies == attribute) return setting;
    if (applies == *JuxRef_viewattributes()) fallback = setting;
  }
  return fallback;
}

// Drops the columns of `setting` that name an object gone; true when some
// were dropped.
bool DropDeadColumns(const CJuxTransaction& transaction, CJuxAggregate& setting) {
  CJuxValue columns = setting.GetAttribute(*JuxRef_viewcolumns());
  bool dropped = false;
  // A failed check counts as nothing dropped, and the setting then keeps its columns.
  if (FAILED(RemoveGhostColumns(transaction, dropped, columns)) || !dropped) return false;
  DropResult("writing the live columns of a setting",
             setting.SetAttribute(*JuxRef_viewcolumns(), columns));
  // Reports the change even if writing the columns back into the setting failed, since that result
  // is dropped above.
  return true;
}

}  // namespace

CJuxAggregate SelectColumnSetting(const CJuxTransaction& transaction,
                                  const CJuxValue& settings_list, const CJuxValue& attribute,
                                  bool take_single, const CJuxValue& key, bool* changed) {
  const CJuxObject wanted = CJuxObject::FromValue(attribute.Scalar());
  const CJuxObject key_object = CJuxObject::FromValue(key.Scalar());
  CJuxAggregate selected;
  // The key outranks the attribute. Given a keyless setting for exactly this attribute and a
  // general one with the wanted key, this pass returns the general one and the keyless pass below
  // is not run.
  if (HasKey(key_object)) selected = SelectForKey(settings_list, wanted, key_object);
  if (!JuxLib::HasValue(selected)) selected = SelectForKey(settings_list, wanted, CJuxObject());
  CJuxAggregate result;
  if (JuxLib::HasValue(selected)) {
    // Work goes on in a copy so that the key and columns of the caller's list are not altered. The
    // key is cleared because the result is handed on as a plain setting, whatever scope it was
    // made for.
    result = selected.Copy();
    DropResult("clearing the key of the chosen setting",
               result.SetAttribute(*JuxRef_viewkey(), CJuxValue()));
  } else if (take_single && settings_list.GetValueCount() == 1) {
    // With `take_single` a lone setting is accepted although its key or attribute did not match,
    // and its key is kept. Two or more settings without a match give a blank result.
    result = CJuxAggregate::FromValue(JuxLib::GetListElement(settings_list, 0)).Copy();
  }
  // The columns are cleaned before `changed` is looked at, so a caller passing null still gets
  // live columns. The flag is never set to false here; the caller has to do that beforehand.
  if (JuxLib::HasValue(result) && DropDeadColumns(transaction, result) && changed != nullptr) {
    *changed = true;
  }
  return result;
}

CJuxAggregate SelectColumnSettingFromAttribute(const CJuxTransaction& transaction,
                                               const CJuxObject& object,
                                               const CJuxObject& list_attribute,
                                               const CJuxValue& attribute) {
  // Without an object there is no list to read. A lone setting made for some other attribute is
  // not accepted on this way.
  if (!JuxLib::HasValue(object)) return CJuxAggregate();
  return SelectColumnSetting(transaction, object.GetAttribute(transaction, list_attribute),
                             attribute, false);
}

const char* DefaultColumnKey(const CJuxDictionary& list_settings) {
  return JuxLib::HasValue(list_settings) && list_settings.TestEntry("usesimplecolumns")
             ? "columnssimple"
             : "columns";
}

CJuxAggregate SelectStoredColumnSetting(const CJuxTransaction& transaction,
                                        const CJuxDictionary& list_settings,
                                        std::string_view column_key, const CJuxValue& attribute) {
  if (!JuxLib::HasValue(list_settings)) return CJuxAggregate();
  // An empty key means the default one, which depends on the list settings themselves, so it can
  // be chosen only after the blank test above.
  const std::string key =
      column_key.empty() ? DefaultColumnKey(list_settings) : std::string(column_key);
  return SelectColumnSetting(transaction, list_settings.GetEntry(key.c_str()), attribute, true);
}

void GetStoredColumns(const CJuxTransaction& transaction, const CJuxDictionary& list_settings,
                      std::string_view column_key, const CJuxValue& attribute, CJuxValue& columns) {
  const CJuxAggregate setting =
      SelectStoredColumnSetting(transaction, list_settings, column_key, attribute);
  // `columns` is written only when a setting was found, so the caller can put a default in it
  // beforehand.
  if (JuxLib::HasValue(setting)) columns = setting.GetAttribute(*JuxRef_viewcolumns());
}

HRESULT GetColumnSettings(const CJuxTransaction& transaction, const CJuxDictionary& list_settings,
                          std::string_view column_key, const CJuxValue& attribute,
                          CJuxAggregate& setting) {
  const CJuxAggregate found =
      SelectStoredColumnSetting(transaction, list_settings, column_key, attribute);
  // Finding nothing is not an error: the result is S_OK either way, and a miss shows only in
  // `setting` keeping its former value.
  if (JuxLib::HasValue(found)) setting = found;
  return S_OK;
}

HRESULT ReadFuzzyColumns(const CJuxTransaction& transaction, const CJuxDictionary& list_settings,
                         std::string_view column_key, const CJuxValue& attribute,
                         CJuxValue& columns) {
  // Gives the same columns as GetStoredColumns, and S_OK also when nothing is stored.
  GetStoredColumns(transaction, list_settings, column_key, attribute, columns);
  return S_OK;
}

namespace {

// `value` under `key` of a copy of `holder` (a new dictionary without one).
CJuxDictionary WithEntry(const CJuxDictionary& holder, std::string_view key, const CJuxValue& value,
                         HRESULT& hr) {
  // The holder is copied before it is changed, so the dictionary the caller read from keeps its
  // content. After an earlier failure the copy is returned without the new entry, and only `hr`
  // tells the caller not to use it.
  CJuxDictionary copy =
      JuxLib::HasValue(holder) ? holder.Copy() : JuxLib::CJuxRuntime::CreateDictionary();
  if (SUCCEEDED(hr)) hr = copy.SetEntryValue(std::string(key).c_str(), value);
  return copy;
}

// The user settings with the list's column key holding `setting` alone.
CJuxDictionary CleanedSettings(const CJuxDictionary& settings, const UserListPlace& place,
                               const CJuxAggregate& setting, HRESULT& hr) {
  // Reads down from scope to list, then builds back up: each changed level goes into a copy of the
  // level above, which keeps its other entries. For scope "ox" only the path ox / identification /
  // list is replaced, and levels missing on the way are created.
  const CJuxDictionary scope = Level(settings, place.scope);
  const CJuxDictionary identification = Level(scope, place.identification);
  CJuxDictionary list = WithEntry(Level(identification, place.list_name), {}, CJuxValue(), hr);
  if (SUCCEEDED(hr)) {
    // The setting is wrapped in an array of one, because the readers expect a list of settings
    // under the column key.
    hr = list.SetEntry(std::string(place.column_key).c_str(),
                       CJuxValueArray::FromValues(&setting, 1));
  }
  const CJuxDictionary by_identification = WithEntry(identification, place.list_name, list, hr);
  const CJuxDictionary by_scope = WithEntry(scope, place.identification, by_identification, hr);
  return WithEntry(settings, place.scope, by_scope, hr);
}

}  // namespace

HRESULT LoadUserColumnSetting(const CJuxTransaction& transaction, const UserListPlace& place,
                              const CJuxValue& attribute, CJuxAggregate& setting,
                              CJuxValue* groups) {
  const CJuxDictionary settings = ReadUserSettings(transaction);
  const CJuxDictionary list =
      LoadListSettingsDictionary(settings, place.list_name, place.identification, place.scope);
  // Without stored settings for the list this is a success, and both `setting` and `groups` keep
  // the caller's values.
  if (!JuxLib::HasValue(list)) return S_OK;
  const std::string column_key(place.column_key);
  const CJuxValue entries = list.GetEntry(column_key.c_str());
  // The groups are independent of the column setting: they are returned even if no setting is
  // found below.
  if (groups != nullptr && list.TestEntry("groups")) *groups = list.GetEntry("groups");
  bool changed = false;
  const CJuxAggregate found =
      SelectColumnSetting(transaction, entries, attribute, true, CJuxValue(), &changed);
  if (JuxLib::HasValue(found)) setting = found;
  // Stores only when dead columns were dropped, so an ordinary read writes nothing. Scope "ad" is
  // left out because CleanedSettings writes through an identification level, which that scope does
  // not have.
  if (!changed || place.scope == "ad" || !list.TestEntry(column_key.c_str())) return S_OK;
  // The change is applied to the settings handed to the callback and not to those read above, so
  // it builds on what UpdateUserSettings supplies. `setting` is already filled, so a failed store
  // is reported although the caller has usable columns.
  return UpdateUserSettings([&](const CJuxTransaction&, CJuxDictionary& stored) {
    HRESULT hr = S_OK;
    stored = CleanedSettings(stored, place, found, hr);
    return hr;
  });
}

HRESULT LoadUserColumns(const CJuxTransaction& transaction, const UserListPlace& place,
                        const CJuxValue& attribute, CJuxValue& columns) {
  CJuxAggregate setting;
  const HRESULT hr = LoadUserColumnSetting(transaction, place, attribute, setting);
  // Set even when `hr` is a failure, because the setting is found before the cleaned version is
  // stored.
  if (JuxLib::HasValue(setting)) columns = setting.GetAttribute(*JuxRef_viewcolumns());
  return hr;
}

CJuxAggregate SelectDisplayViewColumnSetting(const CJuxTransaction& transaction,
                                             const CJuxObject& owner, const CJuxValue& attribute) {
  if (!JuxLib::HasValue(owner)) return CJuxAggregate();
  std::int64_t index = -1;
  CJuxAggregate entry = FindDisplayViewEntry(transaction, owner, attribute, index);
  const CJuxValue views = entry.GetAttribute(*JuxRef_entryviews());
  // An entry without views ends here, so a new entry made by FindDisplayViewEntry is not stored
  // just because someone looked for it.
  if (views.GetValueCount() == 0) return CJuxAggregate();
  bool changed = false;
  const CJuxAggregate setting =
      SelectColumnSetting(transaction, views, attribute, true, CJuxValue(), &changed);
  // Written back only when dead columns were dropped. If the store fails the caller still gets the
  // cleaned setting, and the next call will find the same dead columns again.
  if (changed) {
    HRESULT hr = entry.SetAttribute(*JuxRef_entryviews(), CJuxValueArray::FromValues(&setting, 1));
    if (SUCCEEDED(hr)) hr = JuxLib::UpdateDisplayViewList(transaction, entry);
    DropResult("storing the cleaned display view entry", hr);
  }
  return setting;
}

namespace {

// The object the transaction's scoping rule gives for `owner` (its values
// expression with the owner as the object): the key of the class settings
// made for that scope. Blank without a rule, an expression or an answer.
CJuxValue ScopeKeyObject(const CJuxTransaction& transaction, const CJuxObject& owner) {
  if (!JuxLib::HasValue(owner)) return CJuxValue();
  const CJuxObject key =
      CJuxObject::FromValue(ScopeRuleAnswer(transaction, owner, MakeScopeDictionary()));
  // An answer that is not an object counts as no key, and the class search then considers only
  // keyless settings.
  return JuxLib::HasValue(key) ? CJuxValue(key) : CJuxValue();
}

}  // namespace

CJuxAggregate FindClassColumnSetting(const CJuxTransaction& transaction, const CJuxObject& owner,
                                     const CJuxObject& start, const CJuxValue& attribute,
                                     bool search) {
  CJuxObject current;
  CJuxObject remembered;
  if (search) {
    current = start;
  } else if (JuxLib::HasValue(owner)) {
    // With an aspect A, its base B and the class C, the search goes A, B, C and then the bases of
    // C. Without an aspect it starts at the class, and `remembered` is cleared so that the same
    // chain is not walked twice.
    remembered = owner.GetClass();
    const CJuxObject aspect = owner.GetAspect();
    current = JuxLib::HasValue(aspect) ? aspect : remembered;
    if (!JuxLib::HasValue(aspect)) remembered = CJuxObject();
  }
  // Taken from the owner even when `search` starts elsewhere; without an owner the key is blank.
  const CJuxValue key = ScopeKeyObject(transaction, owner);
  CJuxAggregate found;
  while (JuxLib::HasValue(current) && !JuxLib::HasValue(found)) {
    const CJuxValue settings = current.GetAttribute(transaction, *JuxRef_classviews());
    if (settings.GetValueCount() > 0) {
      // A lone setting for another attribute is not accepted, as it would end the climb before a
      // base class with the right setting is reached.
      found = SelectColumnSetting(transaction, settings, attribute, false, key);
    }
    current = ObjectGetObject_classbase(current, transaction);
    // Only when the aspect's chain is used up does the search move to the class. Clearing
    // `remembered` makes that happen once, so the loop ends when the second chain does.
    if (!JuxLib::HasValue(current) && JuxLib::HasValue(remembered)) {
      current = remembered;
      remembered = CJuxObject();
    }
  }
  return found;
}

namespace {

CJuxObject DefinitionTarget(const CJuxTransaction& transaction, std::string_view list_name,
                            const CJuxObject& other) {
  const CJuxValue definitions = other.GetAttribute(transaction, *JuxRef_itemdefinitions());
  for (std::uint32_t i = 0, count = definitions.GetValueCount(); i < count; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(definitions, i));
    const CJuxObject target = AggregateGetObject_nesteditems(entry);
    // An entry with the right name but no target is passed over, so a later one of the same name
    // can still supply it.
    if (TextOf(AggregateGetString_itemname(entry)) == list_name && JuxLib::HasValue(target)) {
      return target;
    }
  }
  return CJuxObject();
}

// The definitions in order: an entry that names another moves to that
// entry's position, once, so that entries naming each other end.
std::vector<CJuxAggregate> OrderDefinitions(const CJuxValue& definitions) {
  // The flag beside each entry says that it has been moved already.
  std::vector<std::pair<CJuxAggregate, bool>> entries;
  for (std::uint32_t i = 0, count = definitions.GetValueCount(); i < count; ++i) {
    entries.emplace_back(CJuxAggregate::FromValue(JuxLib::GetListElement(definitions, i)), false);
  }
  auto position_of = [&entries](const std::string& name) {
    // If several entries share a name, the first one counts as the target.
    for (std::size_t j = 0; j < entries.size(); ++j) {
      if (TextOf(AggregateGetString_itemname(entries[j].first)) == name) return j;
    }
    return entries.size();
  };
  for (std::size_t i = 0; i < entries.size();) {
    const std::string named = TextOf(AggregateGetString_itempredecessor(entries[i].first));
    // The size stands for no position, both when the entry names no other and when the named one
    // is not in the list.
    const std::size_t j = named.empty() ? entries.size() : position_of(named);
    // An entry that was moved before, has no target or names itself stays where it is. This is the
    // only place where `i` advances.
    if (entries[i].second || j == entries.size() || j == i) {
      ++i;
      continue;
    }
    auto moved = std::move(entries[i]);
    // The flag limits each entry to one move. As every round either advances or uses up a move,
    // the loop ends even for entries in a circle.
    moved.second = true;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    // In [A, B, C] with A naming C, `j` is 2; after the erase two entries are left, so A goes to
    // the end and the order is B, C, A. `i` stays at 0, because B now stands there and has not
    // been looked at.
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(std::min(j, entries.size())),
                   std::move(moved));
  }
  std::vector<CJuxAggregate> ordered;
  for (auto& [entry, moved] : entries) ordered.push_back(entry);
  return ordered;
}

HRESULT ColumnOfDefinition(const CJuxAggregate& definition, CJuxAggregate& column) {
  column = CreateColumnAggregate();
  if (!JuxLib::HasValue(column)) return E_OUTOFMEMORY;
  CJuxValueArray path;
  const CJuxValueArray elements = AggregateGetAggregateList_pathelements(definition);
  // The definition keeps its path as a list of aggregates, while a column wants the attributes
  // themselves, so one is taken out of each element in order.
  for (std::uint32_t i = 0; i < elements.GetCount(); ++i) {
    if (FAILED(path.Append(
            CJuxAggregate::FromValue(elements[i]).GetAttributeValue(*JuxRef_pathattribute(), 0)))) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT hr = AggregateSet_columnpath(column, path);
  if (SUCCEEDED(hr)) {
    // The label is written only after the path succeeded, so the first error is the one returned.
    hr = column.SetAttribute(*JuxRef_fieldlabel(), definition.GetAttribute(*JuxRef_itemcaption()));
  }
  return hr;
}

}  // namespace

HRESULT BuildColumnsFromDefinitions(const CJuxTransaction& transaction, std::string_view list_name,
                                    const CJuxObject& other, CJuxValueArray& columns) {
  if (!JuxLib::HasValue(other)) return S_OK;
  const CJuxObject target = DefinitionTarget(transaction, list_name, other);
  // No target leaves `columns` as the caller passed it, with success. The list is cleared only
  // once there are definitions to replace it.
  if (!JuxLib::HasValue(target)) return S_OK;
  const std::vector<CJuxAggregate> ordered =
      OrderDefinitions(target.GetAttribute(transaction, *JuxRef_itemdefinitions()));
  columns.Clear();
  for (const CJuxAggregate& definition : ordered) {
    CJuxAggregate column;
    // A failure from here on leaves in `columns` just the columns made so far, so the caller must
    // not use them when the call fails.
    if (const HRESULT made = ColumnOfDefinition(definition, column); FAILED(made)) return made;
    if (FAILED(columns.Append(column))) return E_FAIL;
  }
  bool dropped = false;
  CJuxValue live = columns;
  if (const HRESULT collected = RemoveGhostColumns(transaction, dropped, live); FAILED(collected)) {
    return collected;
  }
  // RemoveGhostColumns works on a CJuxValue, so its shortened list has to be assigned back. When
  // nothing was dropped `columns` is already right.
  return dropped ? columns.Assign(live) : S_OK;
}

namespace {

HRESULT ListVisibleAttributes(const CJuxTransaction& transaction, const CJuxValueArray& attributes,
                              CJuxValueArray& visible) {
  for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
    // The order of the attributes is kept, and it becomes the order of the columns
    // SyncColumnsWithAttributes builds.
    if (!JuxTools::IsVisibleAttribute(transaction, attributes[i])) continue;
    if (const HRESULT added = visible.Append(attributes[i]); FAILED(added)) return added;
  }
  return S_OK;
}

// The only column shows the label the object does not have.
bool IsStrayLabelColumn(const CJuxValueArray& columns, const CJuxValueArray& attributes) {
  if (columns.GetCount() != 1) return false;
  const CJuxValueArray path =
      AggregateGetObjectList_columnpath(CJuxAggregate::FromValue(columns[0]));
  const CJuxValue label = *JuxRef_objlabel();
  // Position 0 means that the path begins with the label. The column is stray only if the label is
  // also missing from the object's own attributes.
  return path.GetCount() > 0 && JuxLib::ValueArrayFindObject(path, label, 0) == 0 &&
         JuxLib::ValueArrayFindObject(attributes, label, 0) == JuxLib::kNotFound;
}

}  // namespace

HRESULT SyncColumnsWithAttributes(const CJuxTransaction& transaction, const CJuxObject& object,
                                  CJuxAggregate& view) {
  CJuxValueArray columns = AggregateGetAggregateList_viewcolumns(view);
  const CJuxValueArray attributes = ObjectGetObjectList_aggrattributes(object, transaction);
  CJuxValueArray visible;
  if (const HRESULT listed = ListVisibleAttributes(transaction, attributes, visible);
      FAILED(listed)) {
    return listed;
  }
  // The test compares numbers and not the attributes themselves: three visible attributes against
  // two columns discard the columns, while three against three keep them, their order and their
  // labels.
  if (visible.GetCount() != columns.GetCount() || IsStrayLabelColumn(columns, attributes)) {
    columns.Clear();
  }
  // Columns that survived the test leave the view unwritten; from here on the list is built anew,
  // one column for each visible attribute.
  if (columns.GetCount() > 0) return S_OK;
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < visible.GetCount() && SUCCEEDED(hr); ++i) {
    CJuxAggregate column = CreateColumnAggregate();
    hr = AggregateSet_columnpath(column, CJuxValueArray::FromObject(visible[i]));
    if (SUCCEEDED(hr) && FAILED(columns.Append(column))) hr = E_FAIL;
  }
  // Written even if the loop stopped early, so the view then holds the columns made up to that
  // point. The loop's error takes precedence over the result of this write.
  const HRESULT set = AggregateSet_viewcolumns(view, columns);
  return FAILED(hr) ? hr : set;
}
