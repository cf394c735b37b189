#include "host/kernelboot.h"

#include "host/clientfilepreparation.h"
#include "host/directcall.h"
#include "host/hostmodel.h"
#include "host/publiccookiekey.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/result.h"
#include "juxlib/sessiontokens.h"
#include "juxlib/shareactions.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/usecase.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Method parameter 1 of the request use cases: the host's request object.
constexpr JuxLib::ObjectId kInterfaceType = JuxLib::MakeId(1, 3551);
// Parameter 1 of the configuration use case and its base address.
constexpr JuxLib::ObjectId kStateServiceParameters = JuxLib::MakeId(1, 19267);
constexpr JuxLib::ObjectId kStateServiceBase = JuxLib::MakeId(1001, 439194);
constexpr JuxLib::ObjectId kGetCspHeader = JuxLib::MakeId(1001, 156528);
constexpr JuxLib::ObjectId kGetObjectMenu = JuxLib::MakeId(1001, 32569);
// The client's transaction state as it comes back, verified by the engine.
constexpr JuxLib::ObjectId kRestoreStateTransaction = JuxLib::MakeId(1001, 439185);
constexpr JuxLib::ObjectId kOpenTransactionVariables = JuxLib::MakeId(1001, 439186);
// The model files of the libraries besides the engine, each binding its
// library's methods, loaded over the engine's when present.
constexpr const char* kLibraryModels[] = {"ovtmosk.json", "ovtdrell.json"};

HRESULT LoadFile(const std::string& path, std::string* error) {
  return JuxLib::LoadModelFile(path, *error);
}

HRESULT ConfigureStateService(const std::string& base, std::string* error) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  JuxLib::CJuxAggregate parameters =
      JuxLib::CJuxRuntime::CreateAggregate(store.MakeObject(kStateServiceParameters));
  HRESULT hr = parameters.SetAttributeValue(store.MakeObject(kStateServiceBase),
                                            JuxLib::CJuxString::FromCStr(base.c_str()));
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxValue argument = parameters;
  JuxLib::CJuxValue* arguments[] = {&argument};
  if (SUCCEEDED(hr)) {
    hr = store.MakeObject(HostModel::kWeb)
             .CallActionEx(transaction, store.MakeObject(HostModel::kConfigure), 1, 0, arguments);
  }
  if (SUCCEEDED(hr)) hr = transaction.Commit();
  if (FAILED(hr)) {
    *error = fmt::format("the state service {} cannot be configured: {}", base,
                         JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(hr)));
  }
  return hr;
}

}  // namespace

HRESULT BootKernel(const HostOptions& options, std::string* error) {
  // Read by the kernel once, when it first looks for a library.
  if (!options.library_dir.empty()) setenv("OVT_LIBRARY_DIR", options.library_dir.c_str(), 1);
  JuxLib::CJuxRuntime::BootStatic();

  const std::string engine_model = options.model_dir + "/ovtzirk.json";
  HRESULT hr = LoadFile(options.model_dir + "/meta.json", error);
  if (SUCCEEDED(hr) && std::filesystem::exists(engine_model)) hr = LoadFile(engine_model, error);
  for (const char* file : kLibraryModels) {
    const std::string library_model = options.model_dir + "/" + file;
    if (SUCCEEDED(hr) && std::filesystem::exists(library_model))
      hr = LoadFile(library_model, error);
  }
  if (SUCCEEDED(hr)) hr = JuxLib::LoadModelText(HostModel::kText, "ovthost model", *error);
  if (SUCCEEDED(hr)) hr = LoadFile(options.model, error);
  if (SUCCEEDED(hr)) hr = EnsurePublicCookieKey(error);
  if (FAILED(hr)) return hr;

  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  actions.BindUseCase(HostModel::kProcessRequest, "ovtzirk", "OVTZIRKProcessRequest",
                      {kInterfaceType});
  actions.BindUseCase(HostModel::kProcessPublicRequest, "ovtzirk", "OVTZIRKProcessPublicRequest",
                      {kInterfaceType});
  // The page a public link's token opens.
  actions.BindUseCase(
      JuxLib::kActionShowPublicPage, "ovtzirk", "OVTZIRKPublicUI",
      {kInterfaceType, HostModel::kStringType, HostModel::kStringType, HostModel::kFlagType});
  // The session-token use cases, which the kernel's permitted callers run.
  actions.BindUseCase(JuxLib::kActionTokenCreateUseCase, "ovtzirk", "OVTZIRKTokenCreate");
  actions.BindUseCase(JuxLib::kActionTokenCheckUseCase, "ovtzirk", "OVTZIRKTokenCheck");
  actions.BindUseCase(JuxLib::kActionTokenLoginUseCase, "ovtzirk", "OVTZIRKTokenLogin");
  actions.BindUseCase(JuxLib::kActionTokenLogoutUseCase, "ovtzirk", "OVTZIRKTokenLogout");
  actions.BindUseCase(HostModel::kServiceStarted, "ovtzirk", "OVTZIRKServiceStarted");
  actions.BindUseCase(HostModel::kConfigure, "ovtzirk", "OVTZIRKConfigure",
                      {kStateServiceParameters});
  actions.BindUseCase(HostModel::kSetErrorApplication, "ovtzirk", "OVTZIRKSetErrorApplication",
                      {HostModel::kObjectType, HostModel::kDictionaryType});
  // The web configuration's content-security policy is the engine's.
  actions.BindUseCase(kGetCspHeader, "ovtzirk", "OVTZIRKGetCSPHeader");
  // The menus that page headers and list lines ask for.
  actions.BindUseCase(kGetObjectMenu, "ovtzirk", "OVTZIRKGetMenu",
                      {HostModel::kStringType, HostModel::kDictionaryType, HostModel::kObjectType,
                       HostModel::kIntegerType, HostModel::kDictionaryType});
  actions.BindUseCase(kRestoreStateTransaction, "ovtzirk", "OVTZIRKRestoreStateTransaction",
                      {HostModel::kStringType, HostModel::kFlagType});
  actions.BindUseCase(kOpenTransactionVariables, "ovtzirk", "OVTZIRKOpenTransactionVariables",
                      {HostModel::kStringType, HostModel::kStringType});
  BindDirectCall();
  // The cache clear has every client file prepared below the server folder.
  BindClientFilePreparation(options.server_dir);
  return options.state_service.empty() ? S_OK : ConfigureStateService(options.state_service, error);
}

HRESULT AnnounceServiceStarted() {
  const JuxLib::Store& store = JuxLib::Store::Get();
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  return store.MakeObject(HostModel::kWeb)
      .CallActionEx(transaction, store.MakeObject(HostModel::kServiceStarted), 0, 0, nullptr);
}

void ShutdownKernelLibraries() { JuxLib::ShutdownLibraries(); }
