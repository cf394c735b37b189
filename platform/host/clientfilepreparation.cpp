/*
 * Keeps the folder that client files are prepared below and runs the engine's use cases that write
 * them. BindClientFilePreparation sets the first folder and registers the handlers; after that, a
 * hand-over replaces the folder and a preparation reads it, both through one locked record.
 * ClearCachesAs starts the chain from the host's side: it signs a user in and calls the cache
 * clear as a kernel action. The actions must be bound before it is called.
 */
#include "host/clientfilepreparation.h"

#include "host/authenticator.h"
#include "host/hostmodel.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsthemes.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/usecase.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using JuxLib::ObjectId;

constexpr ObjectId kDispatcher = JuxLib::MakeId(1001, 32404);
constexpr ObjectId kSymbol = JuxLib::MakeId(1, 12931);
// The client libraries of a control class or a dispatcher.
constexpr ObjectId kClientLibraries = JuxLib::MakeId(1001, 156297);

// The folder last handed over, else the server folder. Written by the
// engine's hand-over on any thread, read by the preparation thread.
struct RootRecord {
  std::mutex lock;
  std::string folder;
};

// A function-local static is built on first use, and C++ makes that first use thread-safe, so no
// start-up order has to be kept.
RootRecord& Root() {
  static RootRecord record;
  return record;
}

HRESULT KeepResourceDirectory(JuxLib::ActionContext& call) {
  const JuxLib::CJuxValue directory = JuxLib::GetParameterValue(call.method, 1);
  std::string text = JuxLib::CJuxString::ToString(directory);
  // An empty folder is refused before the record is touched, so the folder handed over earlier
  // stays in force.
  if (text.empty()) return E_INVALIDARG;
  RootRecord& root = Root();
  const std::lock_guard hold(root.lock);
  root.folder = std::move(text);
  return S_OK;
}

// The client libraries that objects name (control classes, dispatchers),
// each once, in the order first named.
std::vector<ObjectId> ClientLibraries(const JuxLib::CJuxTransaction& transaction) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxObject attribute = store.MakeObject(kClientLibraries);
  std::vector<ObjectId> classes = store.GetDerivedClasses(JuxLib::Meta::kComponentObject);
  // Every class that may name client libraries derives from it.
  classes.insert(classes.begin(), JuxLib::Meta::kComponentObject);
  std::vector<ObjectId> libraries;
  for (ObjectId owner_class : classes) {
    // Asking the class first saves walking the objects of classes that lack the attribute.
    if (!store.ClassDefines(owner_class, kClientLibraries)) continue;
    for (ObjectId owner : store.GetObjectsOfClass(transaction, owner_class, false)) {
      const JuxLib::CJuxObject object = store.MakeObject(owner);
      const std::uint32_t count = object.GetAttributeValueCount(transaction, attribute);
      for (std::uint32_t i = 0; i < count; ++i) {
        const ObjectId library =
            JuxLib::CJuxObject::FromValue(object.GetAttributeValue(transaction, attribute, i))
                .GetID();
        // An id of 0 names no object and is skipped. The linear search keeps the order of first
        // naming: owners that name A, B and then B, C give A, B, C.
        if (library != 0 &&
            std::find(libraries.begin(), libraries.end(), library) == libraries.end()) {
          libraries.push_back(library);
        }
      }
    }
  }
  return libraries;
}

// Goes on after a failure and answers the first, as each use case does for
// its own files.
HRESULT PrepareEveryClientFile(JuxLib::ActionContext& call) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  // The root is read once for the whole run, so a folder handed over meanwhile cannot split one
  // preparation between two places; it counts from the next run on.
  const JuxLib::CJuxString root = JuxLib::CJuxString::FromCStr(PreparationRoot().c_str());
  HRESULT first_failure = S_OK;
  const auto prepare = [&](ObjectId use_case, const std::vector<ObjectId>& objects) {
    for (ObjectId object : objects) {
      // The action receives a pointer to a mutable value, so each object gets a fresh copy of the
      // root.
      JuxLib::CJuxValue argument = root;
      JuxLib::CJuxValue* arguments[] = {&argument};
      const HRESULT prepared = store.MakeObject(object).CallActionEx(
          call.transaction, store.MakeObject(use_case), 1, 0, arguments);
      // If the second and the fourth object fail, the second one's code is kept and the fourth is
      // still tried.
      if (FAILED(prepared) && SUCCEEDED(first_failure)) first_failure = prepared;
    }
  };
  prepare(HostModel::kPrepareDispatcher,
          store.GetObjectsOfClass(call.transaction, kDispatcher, true));
  prepare(HostModel::kPrepareTheme,
          store.GetObjectsOfClass(call.transaction, JuxTools::kThemeClass, true));
  prepare(HostModel::kPrepareClientLibrary, ClientLibraries(call.transaction));
  prepare(HostModel::kPrepareSymbol, store.GetObjectsOfClass(call.transaction, kSymbol, true));
  return first_failure;
}

}  // namespace

void BindClientFilePreparation(std::string server_directory) {
  {
    // The inner scope releases the lock before the registry is called, so the two locks are not
    // nested.
    RootRecord& root = Root();
    const std::lock_guard hold(root.lock);
    root.folder = std::move(server_directory);
  }
  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  actions.BindUseCase(HostModel::kCacheClear, "ovtzirk", "OVTZIRKCacheClear",
                      {HostModel::kFlagType, HostModel::kFlagType});
  actions.BindUseCase(HostModel::kPrepareDispatcher, "ovtzirk", "OVTZIRKPrepareDispatcher",
                      {HostModel::kStringType});
  actions.BindUseCase(HostModel::kPrepareTheme, "ovtzirk", "OVTZIRKPrepareTheme",
                      {HostModel::kStringType});
  actions.BindUseCase(HostModel::kPrepareClientLibrary, "ovtzirk", "OVTZIRKPrepareClientLibrary",
                      {HostModel::kStringType});
  actions.BindUseCase(HostModel::kPrepareSymbol, "ovtzirk", "OVTZIRKPrepareSymbol",
                      {HostModel::kStringType});
  actions.BindBuiltIn(kSetResourceDirectory, &KeepResourceDirectory);
  actions.BindBuiltIn(kPrepareClientFiles, &PrepareEveryClientFile);
}

std::string PreparationRoot() {
  RootRecord& root = Root();
  // The copy to return is made before the lock is released, so a hand-over on another thread
  // cannot change the text halfway.
  const std::lock_guard hold(root.lock);
  return root.folder;
}

HRESULT ClearCachesAs(const std::string& user_name, std::string* error) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const ObjectId user = FindUserByName(user_name);
  // An unknown name gives user 0 and skips both logins, so the thread's sign-in is left as it was.
  // Otherwise the plain login comes first and the login as the user follows only if it succeeded.
  HRESULT hr = user != 0 ? JuxLib::CJuxRuntime::Login() : E_INVALIDARG;
  if (SUCCEEDED(hr)) hr = JuxLib::CJuxRuntime::Login(store.MakeObject(user));
  if (FAILED(hr)) {
    *error = fmt::format("cannot sign in as '{}' to prepare the client files{}", user_name,
                         user == 0 ? ": no active user of that name" : "");
    return hr;
  }
  // The arguments are passed by position: the hand-over flag first, then the flag that asks for
  // the preparation. Both locals must outlive the call, since the array holds only their
  // addresses.
  JuxLib::CJuxBoolean hand_over_only = JuxLib::CJuxBoolean::FromBool(false);
  JuxLib::CJuxBoolean prepare = JuxLib::CJuxBoolean::FromBool(true);
  JuxLib::CJuxValue* arguments[] = {&hand_over_only, &prepare};
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  hr = store.MakeObject(HostModel::kWeb)
           .CallActionEx(transaction, store.MakeObject(HostModel::kCacheClear), 2, 0, arguments);
  // *error is written on failure only; after a success it still holds whatever the caller had in
  // it.
  if (FAILED(hr)) {
    *error = fmt::format("the cache clear as '{}' failed: {}", user_name,
                         JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(hr)));
  }
  return hr;
}
