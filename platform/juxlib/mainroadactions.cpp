#include "juxlib/mainroadactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/configcache.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/servedorigins.h"
#include "juxlib/store.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace JuxLib {
namespace {

struct ServerAddress {
  std::mutex mutex;
  std::string text;
  std::vector<std::string> names;
};

ServerAddress& GetServerAddressRecord() {
  static ServerAddress address;
  return address;
}

HRESULT GetActiveStateId(ActionContext& call) {
  CJuxValue values;
  const HRESULT read = ReadConfigurationKey(call.transaction, call.target,
                                            Store::Get().MakeObject(kActiveStateId), values);
  // A refused read leaves its error raised and the id unset.
  if (FAILED(read) || values.GetValueCount() == 0) return S_OK;
  const CJuxValue& id = CJuxValueArray::GetData(values)[0];
  if (!HasValue(id) || *CJuxString::GetChars(id) == '\0') return S_OK;
  return SetParameter(call.method, 1, CJuxObject(), id);
}

HRESULT GetServerAddress(ActionContext& call) {
  ServerAddress& address = GetServerAddressRecord();
  std::string text;
  {
    const std::lock_guard lock(address.mutex);
    text = address.text;
  }
  if (text.empty()) return S_OK;
  return SetParameter(call.method, 1, CJuxObject(), CJuxString::FromCStr(text.c_str()));
}

HRESULT MatchServerAddress(ActionContext& call) {
  const std::string source = CJuxString::GetChars(GetParameterValue(call.method, 1));
  const std::string address = CJuxString::GetChars(GetParameterValue(call.method, 2));
  ServerAddress& record = GetServerAddressRecord();
  std::vector<std::string> names;
  {
    const std::lock_guard lock(record.mutex);
    names = record.names;
  }
  return SetParameter(call.method, 3, CJuxObject(),
                      CJuxBoolean::FromBool(IsServedOrigin(source, address, names)));
}

nlohmann::ordered_json EncodeDictionary(const CJuxDictionary& dictionary);

nlohmann::ordered_json EncodeValue(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kInteger:
      return value.ToInteger();
    case JuxTag::kBoolean:
      return value.ToBoolean();
    case JuxTag::kDictionary:
      return EncodeDictionary(CJuxDictionary::FromValue(value));
    default:
      return CJuxString::ConvertToString(value);
  }
}

// An entry is its value; one marked as holding several, or holding more than
// one, is the list of its values.
nlohmann::ordered_json EncodeDictionary(const CJuxDictionary& dictionary) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (std::uint32_t i = 0; i < dictionary.GetEntryCount(); ++i) {
    const std::string key = dictionary.GetEntryKey(i).GetChars();
    const std::uint32_t count = dictionary.GetEntryValueCount(key.c_str());
    if (count <= 1 && !dictionary.IsMultiple(key.c_str())) {
      object[key] = EncodeValue(dictionary.GetEntryValue(key.c_str()));
      continue;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::uint32_t k = 0; k < count; ++k) {
      list.push_back(EncodeValue(dictionary.GetEntryValue(key.c_str(), k)));
    }
    object[key] = std::move(list);
  }
  return object;
}

HRESULT EncodeClientText(ActionContext& call) {
  const CJuxDictionary dictionary = CJuxDictionary::FromValue(GetParameterValue(call.method, 1));
  const std::string text =
      EncodeDictionary(dictionary)
          .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return SetParameter(call.method, 2, CJuxObject(), CJuxString::FromCStr(text.c_str()));
}

// The profile filter asked for a right: the objects the user holds it on.
// A menu's entries come with the menu's object in the right's place: the
// stand-in's profile keeps them all.
HRESULT FilterObjectList(ActionContext& call) {
  const CJuxObject type = CJuxObject::FromValue(GetParameterValue(call.method, 2));
  if (type.GetID() != kFilterTypeRightCheck) return S_OK;
  const CJuxObject right = CJuxObject::FromValue(GetParameterValue(call.method, 3));
  if (!right.HasClass(Store::Get().MakeObject(Meta::kAccessRight)).ToBoolean()) return S_OK;
  const CJuxValue objects = GetParameter(call.method, 1);
  CJuxValueArray granted;
  for (const CJuxValue* entry = CJuxValueArray::GetData(objects); entry != ValueArrayEnd(objects);
       ++entry) {
    if (!CJuxObject::FromValue(*entry).CheckAccess(call.transaction, right).ToBoolean()) continue;
    if (const HRESULT hr = granted.Append(*entry); FAILED(hr)) return hr;
  }
  return SetParameter(call.method, 1, CJuxObject(), granted);
}

// The stand-in's model knows of no global tasks.
HRESULT GetGlobalTasks(ActionContext& call) {
  return SetParameter(call.method, 2, CJuxObject(), CJuxValueArray());
}

}  // namespace

void RegisterMainRoadActions(ActionRegistry& registry) {
  for (const ObjectId action :
       {kActionLoginProcedure, kActionStartApplication, kActionEndApplication, kActionEndUseCase,
        kActionDirectCall, kActionSaveTransactionVariables, kActionRestoreTransactionVariables,
        kActionAdjustExplanations, kActionAdjustObjectExplanations, kActionDetermineForm,
        kActionDetermineHelpRoot, kActionGetAdditionalBranches, kActionGetDashboardValue}) {
    registry.BindBuiltIn(action, AcceptCall);
  }
  registry.BindBuiltIn(kActionFilterObjectList, FilterObjectList);
  registry.BindBuiltIn(kActionGetGlobalTasks, GetGlobalTasks);
  registry.BindBuiltIn(kActionGetActiveStateId, GetActiveStateId);
  registry.BindBuiltIn(kActionGetServerAddress, GetServerAddress);
  registry.BindBuiltIn(kActionMatchServerAddress, MatchServerAddress);
  registry.BindBuiltIn(kActionEncodeClientText, EncodeClientText);
}

void SetServerWebAddress(std::string address) {
  ServerAddress& record = GetServerAddressRecord();
  const std::lock_guard lock(record.mutex);
  record.text = std::move(address);
}

void SetServedHostNames(std::vector<std::string> names) {
  ServerAddress& record = GetServerAddressRecord();
  const std::lock_guard lock(record.mutex);
  record.names = std::move(names);
}

}  // namespace JuxLib
