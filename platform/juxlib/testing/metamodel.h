// Test support: an empty store holding the meta-model of model/meta.json,
// and with it the engine's model of model/ovtzirk.json.
// Test targets define OVT_MODEL_DIR as the model folder of the source tree.
#pragma once

#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelfile.h"
#include "juxlib/objectcache.h"
#include "juxlib/store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace JuxLib::Testing {

// Each model is loaded once per test process: the store's state after
// loading it over a given state is kept and put back for the next test that
// loads it over the same state.
class LoadedModels {
 public:
  // Never destroyed: it names snapshots the store keeps, which may end first.
  static LoadedModels& Get() {
    static LoadedModels* models = new LoadedModels;
    return *models;
  }

  // Runs `load` (which may fail the calling test) unless it ran before over
  // the state the store holds now; then puts back what it gave.
  template <class Load>
  void LoadOnce(std::string_view name, Load load) {
    Store& store = Store::Get();
    const StoreSnapshot* base = store.GetCurrentSnapshot();
    const auto found = loaded_.find({base, std::string(name)});
    if (base != nullptr && found != loaded_.end()) {
      store.RestoreSnapshot(*found->second);
      return;
    }
    load();
    if (base != nullptr && !::testing::Test::HasFailure())
      loaded_[{base, std::string(name)}] = &store.TakeSnapshot();
  }

  // The meta-model over an empty store.
  void LoadMeta() {
    if (meta_) {
      Store::Get().RestoreSnapshot(*meta_);
      return;
    }
    Store::Get().Reset();
    std::string error;
    ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/meta.json", error), S_OK) << error;
    meta_ = &Store::Get().TakeSnapshot();
  }

 private:
  // The store keeps the snapshots.
  const StoreSnapshot* meta_ = nullptr;
  std::map<std::pair<const StoreSnapshot*, std::string>, const StoreSnapshot*> loaded_;
};

// Empties the store and its caches, puts the actions back to their built-in
// bindings, clears the thread's kernel error and loads the meta-model; fails
// the calling test when it does not load.
inline void LoadMetaModel() {
  ResetObjectCachesForTests();
  ActionRegistry::Get().Reset();
  ClearKernelError();
  LoadedModels::Get().LoadMeta();
}

// Adds the engine's model to the store as it is (over another test model).
inline void AddEngineModel() {
  LoadedModels::Get().LoadOnce("ovtzirk.json", [] {
    std::string error;
    ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK) << error;
  });
}

// LoadMetaModel, then the engine's model.
inline void LoadEngineModel() {
  LoadMetaModel();
  if (::testing::Test::HasFatalFailure()) return;
  AddEngineModel();
}

}  // namespace JuxLib::Testing
