#include "appstate/stateserviceconfig.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "request/zirkcontrol.h"
#include "wytsec/cipher.h"
#include "wytsec/secencoding.h"

#include <string_view>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

constexpr const char* kServiceName = "zIrk State Service";
constexpr std::string_view kHealthPath = "/healthcheck/alive";
constexpr std::string_view kServicePath = "/stateserver";
// The web component's state that leaves a domain's configuration alone.
constexpr std::int64_t kComponentStateExcluded = 2;

std::string Text(const CJuxValue& value) {
  return std::string(CJuxString::ToAnsiStr(value).View());
}

// A value that the kernel holds, or blank for none (and for a failed read).
CJuxValue SetOrBlank(const CJuxValue& value) {
  return JuxLib::HasValue(value) ? value : CJuxValue();
}

// The state-service object that the default web configuration names; blank
// when there is none, and when the read fails: then the engine runs without
// the service, as unconfigured.
CJuxObject ReadServiceObject(const CJuxTransaction& transaction) {
  CJuxValue value;
  DropResult("reading the state service of the web configuration",
             ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), *JuxRef_stateservice(),
                             value));
  return CJuxObject::FromValue(value);
}

HRESULT PrepareChange(const CJuxObject& object, const CJuxTransaction& transaction) {
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue unset;
  return ObjectCallAction_PrepareChange(object, transaction, yes, yes, unset, unset, unset, unset);
}

CJuxValue TextValue(const std::string& text) {
  return CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text));
}

// A domain without a web configuration of its own gets the configured
// default one, while the web component takes part.
HRESULT LinkDomainConfiguration(const CJuxTransaction& transaction, const CJuxObject& domain) {
  const CJuxObject& component = *JuxRef_WebComponent();
  if (!component.HasClass(*JuxRef_ComponentDescription()).ToBoolean() ||
      ObjectGetEnum_componentstate(component, transaction).ToInteger() == kComponentStateExcluded ||
      JuxLib::HasValue(ObjectGetObject_domainconfiguration(domain, transaction))) {
    return S_OK;
  }
  CJuxValue value;
  HRESULT hr = ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(),
                               *JuxRef_defaultconfiguration(), value);
  const CJuxObject chosen = CJuxObject::FromValue(value);
  // Setting nothing over nothing changes nothing.
  if (FAILED(hr) || !JuxLib::HasValue(chosen) || chosen == *JuxRef_NoDomainConfiguration()) {
    return hr;
  }
  hr = PrepareChange(domain, transaction);
  if (SUCCEEDED(hr)) hr = ObjectSet_domainconfiguration(domain, transaction, chosen);
  return hr;
}

// A key for the public pages' cookies in `cookies`, written to the
// configuration object.
HRESULT GenerateCookieKey(const CJuxTransaction& transaction, const CJuxObject& configuration,
                          CJuxAggregate& cookies) {
  WytOssSec::Cipher cipher(WytOssSec::kCipherAes256Gcm);
  if (!cipher.IsValid())
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrJobFailed(), "Invalid cipher.");
  if (FAILED(cipher.GenKey())) {
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrJobFailed(), "Could not generate key.");
  }
  const std::string key = cipher.GetKey(WytOssSec::kSecEncodingBase64Url);
  if (key.empty()) return S_OK;
  HRESULT hr = PrepareChange(configuration, transaction);
  if (SUCCEEDED(hr)) hr = AggregateSet_cookiekey(cookies, TextValue(key));
  if (SUCCEEDED(hr)) hr = ObjectSet_cookiesettings(configuration, transaction, cookies);
  return hr;
}

// The existing state-service object prepared for a change, or a new one.
HRESULT OpenServiceObject(CJuxTransaction& transaction, const CJuxObject& configuration,
                          CJuxObject& service) {
  service = ObjectGetObject_stateservice(configuration, transaction);
  if (JuxLib::HasValue(service)) return PrepareChange(service, transaction);
  service = transaction.CreateObject(*JuxRef_StateServiceConfiguration());
  return JuxLib::HasValue(service) ? transaction.Persist(service) : E_FAIL;
}

// `given`, or the base address followed by `path` when it is empty.
std::string AddressOrDefault(const CJuxValue& given, const std::string& base,
                             std::string_view path) {
  const std::string text = Text(given);
  return text.empty() ? base + std::string(path) : text;
}

HRESULT WriteServiceObject(CJuxTransaction& transaction, const CJuxObject& configuration,
                           const CJuxAggregate& parameters, const std::string& base) {
  CJuxObject service;
  HRESULT hr = OpenServiceObject(transaction, configuration, service);
  const auto set = [&](auto setter, const CJuxValue& value) {
    if (SUCCEEDED(hr)) hr = setter(service, transaction, value);
  };
  set(ObjectSet_objlabel, CJuxString::FromCStr(kServiceName));
  set(ObjectSet_stateservicebase, TextValue(base));
  set(ObjectSet_stateservicehealth,
      TextValue(
          AddressOrDefault(AggregateGetString_stateservicehealth(parameters), base, kHealthPath)));
  set(ObjectSet_stateserviceaddress,
      TextValue(AddressOrDefault(AggregateGetString_stateserviceaddress(parameters), base,
                                 kServicePath)));
  const CJuxValue state_validity = parameters.GetAttributeValue(*JuxRef_statevalidity(), 0);
  if (JuxLib::HasValue(state_validity)) set(ObjectSet_statevalidity, state_validity);
  const CJuxValue transaction_validity = parameters.GetAttributeValue(*JuxRef_txvalidity(), 0);
  if (JuxLib::HasValue(transaction_validity)) set(ObjectSet_txvalidity, transaction_validity);
  if (SUCCEEDED(hr)) hr = PrepareChange(configuration, transaction);
  if (SUCCEEDED(hr)) hr = ObjectSet_stateservice(configuration, transaction, service);
  return hr;
}

HRESULT WriteWebConfiguration(CJuxTransaction& transaction, const CJuxAggregate& parameters) {
  const CJuxObject& web = *JuxRef_DefaultWebConfiguration();
  CJuxValue cookie_value;
  HRESULT hr = ReadConfigValue(transaction, web, *JuxRef_cookiesettings(), cookie_value);
  CJuxValue target;
  if (SUCCEEDED(hr)) hr = ObjectCallAction_GetConfigurationObject(web, transaction, target);
  if (FAILED(hr)) return hr;
  const CJuxObject configuration = CJuxObject::FromValue(target);
  CJuxAggregate cookies = CJuxAggregate::FromValue(cookie_value);
  if (!JuxLib::HasValue(cookies)) {
    JuxLib::CJuxRuntime::BootStatic();
    cookies = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_CookieSettings());
  }
  if (!JuxLib::HasValue(cookies.GetAttributeValue(*JuxRef_cookiekey(), 0))) {
    hr = GenerateCookieKey(transaction, configuration, cookies);
  }
  const std::string base = Text(AggregateGetString_stateservicebase(parameters));
  if (SUCCEEDED(hr) && JuxLib::HasValue(parameters) && JuxLib::HasValue(configuration) &&
      !base.empty()) {
    hr = WriteServiceObject(transaction, configuration, parameters, base);
  }
  return hr;
}

// The settings as read, with both validities as the service object holds
// them (the request control records them even when the service is unused).
struct ServiceRead {
  StateServiceSettings settings;
  CJuxValue state_validity;
  CJuxValue transaction_validity;
};

ServiceRead ReadFromConfiguration(const CJuxTransaction& transaction) {
  ServiceRead read;
  const CJuxObject service = ReadServiceObject(transaction);
  if (!JuxLib::HasValue(service)) return read;
  read.state_validity =
      SetOrBlank(service.GetAttributeValue(transaction, *JuxRef_statevalidity(), 0));
  read.transaction_validity =
      SetOrBlank(service.GetAttributeValue(transaction, *JuxRef_txvalidity(), 0));
  StateServiceSettings& settings = read.settings;
  settings.address = Text(ObjectGetString_stateserviceaddress(service, transaction));
  settings.use = !settings.address.empty();
  if (settings.use) {
    settings.state_validity = read.state_validity;
    settings.transaction_validity = read.transaction_validity;
  }
  return read;
}

// Every state save reads the settings, so a thread keeps its last read of
// the committed state (the transaction changed nothing) for the user and
// the store generation it was made under: a commit moves the generation,
// so a changed configuration shows at the next read. Any other read goes
// into `fresh`.
const ServiceRead& ReadServiceSettings(const CJuxTransaction& transaction, ServiceRead& fresh) {
  struct Kept {
    std::uint64_t generation = 0;
    JuxLib::ObjectId user = 0;  // 0: nothing kept
    ServiceRead read;
  };
  thread_local Kept kept;
  // Taken first: a commit during the read leaves what it answered stale at once.
  const std::uint64_t generation = JuxLib::Store::Get().GetSchemaGeneration();
  const JuxLib::ObjectId user = JuxLib::CJuxRuntime::GetCurrentUser().GetID();
  if (user == 0 || transaction.IsModified()) {
    fresh = ReadFromConfiguration(transaction);
    return fresh;
  }
  if (kept.user != user || kept.generation != generation) {
    kept.read = ReadFromConfiguration(transaction);
    kept.user = user;
    kept.generation = generation;
  }
  return kept.read;
}

}  // namespace

HRESULT GetStateServiceSettings(CZIRKControl* control, const CJuxTransaction& transaction,
                                StateServiceSettings& settings) {
  ServiceRead fresh;
  const ServiceRead& read = ReadServiceSettings(transaction, fresh);
  settings = read.settings;
  if (control != nullptr) {
    control->StateService() = {settings.use, read.state_validity, read.transaction_validity};
  }
  return S_OK;
}

std::string ReadStateServiceAddress(const CJuxTransaction& transaction) {
  const CJuxObject service = ReadServiceObject(transaction);
  return JuxLib::HasValue(service) ? Text(ObjectGetString_stateserviceaddress(service, transaction))
                                   : std::string();
}

OVT_EXPORT HRESULT OVTZIRKIsStateserverConfigured(CJuxObject*, CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const bool configured = !ReadStateServiceAddress(*transaction).empty();
  JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(configured));
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKConfigure(CJuxObject*, CJuxTransaction* transaction,
                                    JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxAggregate parameters = CJuxAggregate::FromValue(JuxLib::GetParameterValue(*method, 1));
  const CJuxObject domain = JuxLib::CJuxRuntime::GetCurrentDomain();
  const bool tenant = domain.HasClass(*JuxRef_TenantDomain()).ToBoolean();
  HRESULT hr = tenant ? S_OK : LinkDomainConfiguration(*transaction, domain);
  if (SUCCEEDED(hr)) {
    hr = JuxLib::CallEmbeddedAction(*JuxRef_DefaultWebConfiguration(), *transaction,
                                    *JuxRef_ConfigureDefaults(), *method);
  }
  if (SUCCEEDED(hr) && !tenant) hr = WriteWebConfiguration(*transaction, parameters);
  return hr;
}
