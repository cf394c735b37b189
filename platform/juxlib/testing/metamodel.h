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

#include <string>

namespace JuxLib::Testing {

// Empties the store and its caches, puts the actions back to their built-in
// bindings, clears the thread's kernel error and loads the meta-model; fails
// the calling test when it does not load.
inline void LoadMetaModel() {
  ResetObjectCachesForTests();
  Store::Get().Reset();
  ActionRegistry::Get().Reset();
  ClearKernelError();
  std::string error;
  ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/meta.json", error), S_OK) << error;
}

// Adds the engine's model to the store as it is (over another test model).
inline void AddEngineModel() {
  std::string error;
  ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK) << error;
}

// LoadMetaModel, then the engine's model.
inline void LoadEngineModel() {
  LoadMetaModel();
  if (::testing::Test::HasFatalFailure()) return;
  AddEngineModel();
}

}  // namespace JuxLib::Testing
