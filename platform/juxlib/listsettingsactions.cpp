/*
 * Answers the list settings actions by reading numbered parameters from the call's method and
 * setting the results on it. The two entry actions share OpenEntryStore, which hands out copies of
 * the stored dictionaries; a change reaches the user environment only once WriteUserEntries has
 * put the lists back into the settings, the settings back into the attribute, and committed.
 * Client text is parsed under size and depth bounds first and then converted recursively into
 * kernel values. RegisterListSettingsActions binds the handlers to their action ids.
 */
#include "juxlib/listsettingsactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/changelock.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/usersettingsactions.h"
#include "juxlib/valueconvert.h"

#include <nlohmann/json.hpp>

#include <string>

namespace JuxLib {
namespace {

constexpr const char* kEntryLists = "entrylists";

// The user settings and, in them, the entry lists by type address.
struct EntryStore {
  CJuxObject environment;
  CJuxDictionary settings;
  // A copy of its own: a change here does not show in settings until it is set there again under
  // kEntryLists.
  CJuxDictionary lists;
};

// Settings or lists not stored yet become new empty dictionaries, so neither caller needs a case
// for a user without any. Reads go through the given transaction, which for the writer must be the
// one holding the change lock.
HRESULT OpenEntryStore(const CJuxTransaction& transaction, EntryStore& store) {
  store.environment = CJuxRuntime::GetCurrentUserEnvironment();
  if (!HasValue(store.environment)) return E_INVALIDARG;
  const CJuxObject attribute = Store::Get().MakeObject(kUserSettingsAttribute);
  const CJuxDictionary stored =
      CJuxDictionary::FromValue(store.environment.GetAttributeValue(transaction, attribute, 0));
  store.settings = HasValue(stored) ? stored.Copy() : CJuxDictionary::Create();
  const CJuxDictionary lists = CJuxDictionary::FromValue(store.settings.GetEntryValue(kEntryLists));
  store.lists = HasValue(lists) ? lists.Copy() : CJuxDictionary::Create();
  return S_OK;
}

// Reader and writer both take the key from here; built differently, a stored list would not be
// found again.
std::string TypeKey(ActionContext& call) {
  return CJuxString::ConvertToString(
      CJuxObject::FromValue(GetParameterValue(call.method, 1)).GetAddress());
}

HRESULT ReadUserEntries(ActionContext& call) {
  EntryStore store;
  if (const HRESULT opened = OpenEntryStore(call.transaction, store); FAILED(opened)) return opened;
  return SetParameter(call.method, 2, CJuxObject(), store.lists.GetEntry(TypeKey(call).c_str()));
}

// In a transaction of its own, as every other writer of the user settings:
// the caller's would keep a copy of the whole dictionary and, committed
// later, undo what those wrote meanwhile.
HRESULT WriteUserEntries(ActionContext& call) {
  CJuxTransaction own(CJuxTransaction::kCreateNew);
  const CJuxObject environment = CJuxRuntime::GetCurrentUserEnvironment();
  // The lock comes before the settings are read: two writers that both read first would each write
  // back a whole dictionary without the other's change.
  if (const HRESULT held = HoldChangeLock(own, environment.GetID(), kUserSettingsAttribute);
      FAILED(held)) {
    // Without an environment the lock's own code gives way to E_INVALIDARG, the answer the reader
    // gives in that case.
    return HasValue(environment) ? held : E_INVALIDARG;
  }
  EntryStore store;
  if (const HRESULT opened = OpenEntryStore(own, store); FAILED(opened)) return opened;
  HRESULT hr = store.lists.SetEntry(TypeKey(call).c_str(), GetParameter(call.method, 2));
  // Inner to outer: the entry into the lists, the lists into the settings, the settings into the
  // attribute. The first failure skips the remaining steps and the commit, and its code is
  // returned.
  if (SUCCEEDED(hr)) hr = store.settings.SetEntryValue(kEntryLists, store.lists);
  if (SUCCEEDED(hr)) {
    hr = store.environment.SetAttributeValue(own, Store::Get().MakeObject(kUserSettingsAttribute),
                                             store.settings);
  }
  if (SUCCEEDED(hr)) hr = own.Commit();
  return hr;
}

using Json = nlohmann::json;

// Declared ahead because it and the two converters below call each other. in_list is true only for
// the direct elements of an array.
HRESULT ValueOfJson(const Json& json, CJuxValue& value, bool in_list);

HRESULT DictionaryOfJson(const Json& json, CJuxValue& value) {
  CJuxDictionary dictionary = CJuxDictionary::Create();
  for (const auto& [key, member] : json.items()) {
    CJuxValue entry;
    if (const HRESULT made = ValueOfJson(member, entry, false); FAILED(made)) return made;
    // An array's elements become the values of the entry itself: {"l": [1, 2]} gives an entry "l"
    // with two values, not one value holding a list.
    const HRESULT set = member.is_array() ? dictionary.SetEntry(key.c_str(), entry)
                                          : dictionary.SetEntryValue(key.c_str(), entry);
    if (FAILED(set)) return set;
  }
  value = dictionary;
  return S_OK;
}

HRESULT ListOfJson(const Json& json, CJuxValue& value) {
  CJuxValueArray list;
  for (const Json& element : json) {
    CJuxValue item;
    if (const HRESULT made = ValueOfJson(element, item, true); FAILED(made)) return made;
    if (const HRESULT added = list.Append(item); FAILED(added)) return added;
  }
  value = list;
  return S_OK;
}

HRESULT ValueOfJson(const Json& json, CJuxValue& value, bool in_list) {
  switch (json.type()) {
    case Json::value_t::object:
      return DictionaryOfJson(json, value);
    case Json::value_t::array:
      // Only an array directly inside an array is refused. [[1]] fails here, while [{"k": [1]}]
      // passes, because DictionaryOfJson starts again with in_list false.
      return in_list ? E_INVALIDARG : ListOfJson(json, value);
    case Json::value_t::string:
      value = CJuxString::FromCStr(json.get_ref<const std::string&>().c_str());
      return S_OK;
    case Json::value_t::boolean:
      value = CJuxBoolean::FromBool(json.get<bool>());
      return S_OK;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      value = CJuxInteger::FromInt64(json.get<std::int64_t>());
      return S_OK;
    case Json::value_t::number_float:
      StoreFloat(value, json.get<double>());
      return S_OK;
    // A JSON null ends here and becomes an empty value.
    default:
      value = CJuxValue();
      return S_OK;
  }
}

HRESULT DecodeClientText(ActionContext& call) {
  const std::string text = CJuxString::ConvertToString(GetParameterValue(call.method, 1));
  if (text.size() > kMaxClientText) return E_INVALIDARG;
  bool too_deep = false;
  // Returning false only drops the part being parsed, and the rest could still come out as a valid
  // document; the flag remembers that something was cut.
  const Json::parser_callback_t bound = [&too_deep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxClientDepth) too_deep = true;
    return !too_deep;
  };
  // The last argument turns exceptions off: malformed text gives a discarded value, tested below.
  const Json json = Json::parse(text, bound, false);
  if (too_deep || json.is_discarded()) return E_INVALIDARG;
  // Converted into a local first, so a refusal halfway through leaves parameter 2 as the caller
  // passed it.
  CJuxValue value;
  if (const HRESULT made = ValueOfJson(json, value, false); FAILED(made)) return made;
  return SetParameter(call.method, 2, CJuxObject(), value);
}

HRESULT ResolveColumnTemplate(ActionContext& call) {
  return SetParameter(call.method, 2, CJuxObject(), call.target);
}

HRESULT DecideNoColumns(ActionContext& call) {
  HRESULT hr = SetParameter(call.method, 3, CJuxObject(), CJuxBoolean::FromBool(false));
  if (SUCCEEDED(hr)) hr = SetParameter(call.method, 4, CJuxObject(), CJuxValueArray());
  return hr;
}

}  // namespace

void RegisterListSettingsActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionReadUserEntries, ReadUserEntries);
  registry.BindBuiltIn(kActionWriteUserEntries, WriteUserEntries);
  registry.BindBuiltIn(kActionDecodeClientText, DecodeClientText);
  // Accepting is enough here: the setting is parameter 1 both in and out, so leaving it alone
  // gives it back.
  registry.BindBuiltIn(kActionColumnSetting, AcceptCall);
  registry.BindBuiltIn(kActionResolveColumnTemplate, ResolveColumnTemplate);
  registry.BindBuiltIn(kActionColumnValues, DecideNoColumns);
  registry.BindBuiltIn(kActionNoteListSettingsKey, AcceptCall);
}

}  // namespace JuxLib
