// A request of the demo in process: the request entry called as the kernel
// calls it over a host object in memory, the engine's time alone. Programs
// define OVT_MODEL_DIR as the model folder of the source tree.
#pragma once

#include "benchsetup.h"
#include "entry/module/engview.h"
#include "entry/requestroad/requestentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "request/testing/fakehost.h"
#include "state/threadengineservice.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace InProcessRequest {

// Sets the engine up as its library does when it loads and loads the
// meta-model, the engine's model and then `model` (the demo's when empty),
// once per process: the first call's model holds. Signs the calling thread
// in as anna. The failed step when either fails.
inline const BenchSetup& LoadAndSignIn(const std::string& model = {}) {
  static const BenchSetup loaded = [&] {
    // What the engine library does when it loads, which a static link skips.
    InstallEngineServiceGetter(&GetEngineViewService);
    BenchSetup setup;
    if (setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      std::string error;
      const std::string file = model.empty() ? std::string(OVT_MODEL_DIR) + "/demo.json" : model;
      const HRESULT loaded_demo = JuxLib::LoadModelFile(file, error);
      setup.Check("loading the demo's model", SUCCEEDED(loaded_demo), error);
    }
    return setup;
  }();
  thread_local const BenchSetup signed_in = [] {
    BenchSetup setup = loaded;
    setup.Ok() &&
        setup.Step("signing in as anna", JuxLib::CJuxRuntime::Login(JuxLib::CJuxRuntime::GetObjectA(
                                             "JUX.1.2000.1.200", true)));
    return setup;
  }();
  return signed_in;
}

// Loads and signs in as LoadAndSignIn does and, on the first of a run's
// threads, pins the model's records as ovthost pins them.
inline void PinOnFirstThread(const benchmark::State& state, const std::string& model = {}) {
  if (state.thread_index() == 0 && LoadAndSignIn(model).Ok()) {
    JuxLib::Store::Get().PinModelObjects();
  }
}

// Asks one query ("xhr=1&ax=...") again and again over a host object of its
// own, whose replication folder is `folder`.
class Asker {
 public:
  Asker(const std::string& query, const std::filesystem::path& folder)
      : host_(TestingHost::MakeHost<TestingHost::Utf8Host>()) {
    host_->variables["REPLICATIONDIRECTORY"] = folder.string();
    host_->query = query;
    channel_ = JuxLib::CJuxInterface::FromPointer(host_->GetUnknown());
  }

  // The answer's body; nothing when the request failed or answered an error.
  [[nodiscard]] std::optional<std::string> Ask() {
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, {channel_});
    const HRESULT hr = OVTZIRKProcessRequest(&object_, &transaction, &method);
    std::optional<std::string> body;
    if (SUCCEEDED(hr) && !host_->answers.empty() && !host_->answers.back().error) {
      body = std::move(host_->answers.back().body);
    }
    host_->answers.clear();
    host_->headers.clear();
    host_->length_hints.clear();
    return body;
  }

 private:
  ComPtr<ComObject<TestingHost::Utf8Host>> host_;
  JuxLib::CJuxValue channel_;
  JuxLib::CJuxObject object_;
};

}  // namespace InProcessRequest
