/*
 * Stores or removes one list's column source and template in nested dictionaries: in the user's
 * settings under "ox" and, when the caller passed a dictionary in parameter 1, in a copy of it.
 * Both use cases read the list's name and key first, then change the stored settings through
 * UpdateUserSettings, and turn to the copy only once that has succeeded. A level to be changed is
 * taken with OwnLevel and put back with StoreLevel, inner before outer, one HRESULT running
 * through the steps. Parameter 1 is written last, so a failure on the way leaves it as the caller
 * passed it.
 */
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/usersettingswrite.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/settingslevels.h"

#include <string>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using MoskListSettings::OwnLevel;
using MoskListSettings::StoreLevel;

namespace {

// The two steps down to a list's entries: `key` picks the outer level and `name` the level inside
// it, so a source sits at scope[key][name]["columnsource"].
struct ListAddress {
  std::string name;
  std::string key;
};

// `list` is filled before the texts are checked, so its content may be used only when the result
// is a success.
HRESULT ReadListAddress(const JuxLib::CJuxMethod& method, const CJuxObject& object,
                        ListAddress& list) {
  list.name = JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(method, 2));
  list.key = MoskListSettings::ListKey(EnvShared::ReadTextParameter(method, 3), object);
  return MoskListSettings::CheckListTexts(list.name, list.key);
}

// The source and template to keep: each blank when not given; a source that
// is no number from 0 to 5 or a template that is no object is refused.
struct SourceChoice {
  CJuxValue source;
  CJuxValue column_template;
};

// Both values are taken over before the check, which needs them together. A source of 6 fails
// here, before the save has opened the user's settings.
HRESULT ReadSourceChoice(const JuxLib::CJuxMethod& method, SourceChoice& choice) {
  choice.source = JuxLib::GetParameterValue(method, 4);
  choice.column_template = JuxLib::GetParameterValue(method, 5);
  return MoskListSettings::CheckColumnSource(choice.source, choice.column_template);
}

// Under `key` and the list's name of `scope`: the choice kept, each level
// made where it is missing.
HRESULT KeepChoice(CJuxDictionary& scope, const ListAddress& list, const SourceChoice& choice) {
  HRESULT hr = S_OK;
  CJuxDictionary entry = OwnLevel(scope, list.key, hr);
  CJuxDictionary named = OwnLevel(entry, list.name, hr);
  // A blank source is skipped, not written as blank: a save that gives only a template keeps the
  // source stored earlier, and the other way round.
  if (SUCCEEDED(hr) && EnvShared::IsPresent(choice.source)) {
    hr = named.SetEntryValue("columnsource", choice.source);
  }
  if (SUCCEEDED(hr) && EnvShared::IsPresent(choice.column_template)) {
    hr = named.SetEntryValue("columntempl", choice.column_template);
  }
  // `entry` must hold `named` before `entry` itself goes into `scope`; in the opposite order the
  // outer level would be stored ahead of the change.
  StoreLevel(entry, list.name, named, hr);
  StoreLevel(scope, list.key, entry, hr);
  return hr;
}

// The list's entries under `key` of `scope` without their source and
// template; nothing when the list keeps no entries there.
HRESULT ClearColumnSource(CJuxDictionary& scope, const std::string& key, const std::string& name) {
  // Looks before taking the levels with OwnLevel, which makes missing ones: resetting a list that
  // was never saved must not leave empty levels behind.
  const CJuxDictionary stored_entry = CJuxDictionary::FromValue(scope.GetEntryValue(key.c_str()));
  if (!JuxLib::HasValue(stored_entry) ||
      !JuxLib::HasValue(CJuxDictionary::FromValue(stored_entry.GetEntryValue(name.c_str())))) {
    return S_OK;
  }
  HRESULT hr = S_OK;
  CJuxDictionary entry = OwnLevel(scope, key, hr);
  CJuxDictionary named = OwnLevel(entry, name, hr);
  // Just these two entries go. The list's level is stored back with whatever else it holds, such
  // as "columns" or "sort".
  if (SUCCEEDED(hr)) hr = named.ClearEntry("columnsource");
  if (SUCCEEDED(hr)) hr = named.ClearEntry("columntempl");
  StoreLevel(entry, name, named, hr);
  StoreLevel(scope, key, entry, hr);
  return hr;
}

// The keys of `scope` whose object is of the class of `object` and whose
// list of `name` took its columns from the class (source 1).
std::vector<std::string> ClassSourcedKeys(const CJuxDictionary& scope, const CJuxObject& object,
                                          const std::string& name) {
  // Only collects and leaves `scope` as it is, so the index loop is not disturbed by changes. With
  // keys A (source 1), B (source 2) and C (source 1, object of another class) the answer is A
  // alone.
  std::vector<std::string> keys;
  const CJuxObject class_object = object.GetClass();
  for (std::uint32_t i = 0, count = scope.GetEntryCount(); i < count; ++i) {
    const std::string key = scope.GetEntryKey(i).GetChars();
    CJuxObject named_object;
    JuxLib::AssignObjectFromValue(named_object, JuxLib::CJuxString::FromCStr(key.c_str()), true);
    // A key that leads to no object has no class to compare and is passed over.
    if (!JuxLib::HasValue(named_object) || !named_object.HasClass(class_object).ToBoolean()) {
      continue;
    }
    const CJuxDictionary entry = CJuxDictionary::FromValue(scope.GetEntryValue(key.c_str()));
    const CJuxDictionary named = JuxLib::HasValue(entry)
                                     ? CJuxDictionary::FromValue(entry.GetEntryValue(name.c_str()))
                                     : CJuxDictionary();
    // The entry's presence is tested first, so a list that keeps only a template is not judged by
    // a number read from a missing source.
    if (JuxLib::HasValue(named) && named.HasEntryValue("columnsource") &&
        EnvShared::ReadNumber(named.GetEntryValue("columnsource")) == 1) {
      keys.push_back(key);
    }
  }
  return keys;
}

// The result is dropped on purpose: failing to note the key does not fail the settings change it
// belongs to.
void NoteListKey(const CJuxTransaction& own, const std::string& key) {
  DropResult("noting a list key's changed settings",
             ObjectCallAction_NoteListSettingsKey(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                                  own, JuxLib::CJuxString::FromCStr(key.c_str())));
}

// The caller's copy as it goes back: a copy of its own, or blank.
CJuxDictionary CallersCopy(const JuxLib::CJuxMethod& method) {
  // A blank answer is also the sign, tested later with HasValue, that there is no copy to change
  // and no parameter 1 to write.
  const CJuxDictionary given = CJuxDictionary::FromValue(JuxLib::GetParameterValue(method, 1));
  return JuxLib::HasValue(given) ? given.Copy() : CJuxDictionary();
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKSaveAppearanceSource) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxDictionary copy = CallersCopy(*method);
  ListAddress list;
  SourceChoice choice;
  HRESULT hr = ReadListAddress(*method, *object, list);
  if (SUCCEEDED(hr)) hr = ReadSourceChoice(*method, choice);
  if (FAILED(hr)) return hr;
  hr = UpdateUserSettings(
      [&](const CJuxTransaction&, CJuxDictionary& settings) {
        HRESULT changed = S_OK;
        // If taking "ox" fails, the choice is not applied, and the failure travels through
        // StoreLevel to the returned result.
        CJuxDictionary ox = OwnLevel(settings, "ox", changed);
        if (SUCCEEDED(changed)) changed = KeepChoice(ox, list, choice);
        StoreLevel(settings, "ox", ox, changed);
        return changed;
      },
      [&](const CJuxTransaction& own) { NoteListKey(own, list.key); });
  // The copy has no "ox" level; its first level is already the list key, so it serves as the scope
  // itself.
  if (SUCCEEDED(hr) && JuxLib::HasValue(copy)) hr = KeepChoice(copy, list, choice);
  if (SUCCEEDED(hr) && JuxLib::HasValue(copy)) {
    hr = EnvShared::WriteSingleParameter(*method, 1, *JuxRef_Dictionary(), copy);
  }
  return hr;
}

OVT_MOSK_USE_CASE(OVTMOSKResetAppearanceSource) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxDictionary copy = CallersCopy(*method);
  ListAddress list;
  if (HRESULT hr = ReadListAddress(*method, *object, list); FAILED(hr)) return hr;
  // Scope 1 widens the reset only for a list with a name; without one, just the entries under the
  // list's own key are cleared.
  const bool class_scope =
      !list.name.empty() && EnvShared::ReadNumber(JuxLib::GetParameterValue(*method, 4)) == 1;
  // Declared outside the lambda because the keys found in the stored settings are used again for
  // the caller's copy, which is not searched itself.
  std::vector<std::string> cleared;
  HRESULT hr = UpdateUserSettings([&](const CJuxTransaction& own, CJuxDictionary& settings) {
    HRESULT changed = S_OK;
    CJuxDictionary ox = OwnLevel(settings, "ox", changed);
    if (SUCCEEDED(changed)) changed = ClearColumnSource(ox, list.key, list.name);
    if (SUCCEEDED(changed)) NoteListKey(own, list.key);
    if (class_scope && SUCCEEDED(changed)) {
      // The keys have to be gathered before their entries are cleared, since the search goes by
      // the very source that ClearColumnSource removes.
      cleared = ClassSourcedKeys(ox, *object, list.name);
      for (const std::string& key : cleared) {
        if (SUCCEEDED(changed)) changed = ClearColumnSource(ox, key, list.name);
      }
    }
    StoreLevel(settings, "ox", ox, changed);
    return changed;
  });
  if (SUCCEEDED(hr) && JuxLib::HasValue(copy)) {
    // Repeats on the copy what was done to the stored settings: the list's own key, then the
    // gathered ones. Keys the copy lacks are no error, as ClearColumnSource answers S_OK for them.
    hr = ClearColumnSource(copy, list.key, list.name);
    for (const std::string& key : cleared) {
      if (SUCCEEDED(hr)) hr = ClearColumnSource(copy, key, list.name);
    }
  }
  if (SUCCEEDED(hr) && JuxLib::HasValue(copy)) {
    hr = EnvShared::WriteSingleParameter(*method, 1, *JuxRef_Dictionary(), copy);
  }
  return hr;
}
