// The set-up of a benchmark, taken in named steps: the first step that fails
// keeps its name and the kernel's or the engine's message, no later step
// runs, and every benchmark that needs the set-up ends with SkipWithError
// naming that step instead of timing anything. The program's exit code then
// says so (benchrunner.h).
//
//   const BenchSetup& Prepared() {
//     static const BenchSetup kSetup = [] {
//       BenchSetup setup;
//       setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"}) &&
//           setup.Commit("committing the view", builder) &&
//           setup.Step("signing in", CJuxRuntime::Login(user));
//       return setup;
//     }();
//     return kSetup;
//   }
//   void BM_X(benchmark::State& state) {
//     if (!Prepared().Ready(state)) return;
//     ...
#pragma once

#include "juxlib/kernelerror.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <string_view>

class BenchSetup {
 public:
  // Whether every step so far succeeded.
  bool Ok() const { return error_.empty(); }
  // The failed step and its message: "<step>: <message>".
  const std::string& Error() const { return error_; }

  // Notes `step` as failed with `message` unless it `succeeded`; whether the
  // set-up still holds. A step after a failed one changes nothing.
  bool Check(std::string_view step, bool succeeded, std::string_view message) {
    if (Ok() && !succeeded) {
      error_ = fmt::format("{}: {}", step, message.empty() ? "failed" : message);
    }
    return Ok();
  }
  // A step of the kernel or the engine: its message is the thread's kernel
  // error when it has the step's result code, else the code and that error
  // (which an earlier call may have left behind).
  bool Step(std::string_view step, HRESULT hr) {
    if (SUCCEEDED(hr)) return Ok();
    const JuxLib::KernelError& error = JuxLib::GetKernelError();
    if (error.code == hr && !error.text.empty()) return Check(step, false, error.text);
    std::string message = fmt::format("0x{:08x}", static_cast<unsigned>(hr));
    if (!error.text.empty()) message += " (the kernel's last error: " + error.text + ")";
    return Check(step, false, message);
  }
  // Commits `builder`; its first error is the message.
  bool Commit(std::string_view step, JuxLib::ModelBuilder& builder) {
    if (!Ok()) return false;
    const bool committed = builder.Commit();
    return Check(step, committed, builder.GetError());
  }
  // Loads <folder>/<name> for each name, in order ("meta.json" first); the
  // loader's error, which names the file, is the message.
  bool Models(std::string_view step, const std::string& folder,
              std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (!Ok()) break;
      std::string error;
      const HRESULT loaded = JuxLib::LoadModelFile(folder + "/" + name, error);
      Check(step, SUCCEEDED(loaded), error);
    }
    return Ok();
  }

  // Ends the benchmark with the failed step (SkipWithError); whether it may
  // run.
  bool Ready(benchmark::State& state) const {
    if (!Ok()) state.SkipWithError(error_.c_str());
    return Ok();
  }

  // One step of a benchmark's own, in its loop too (which then breaks):
  // whether `hr` succeeded, else the benchmark ends naming `step`.
  static bool Passes(benchmark::State& state, std::string_view step, HRESULT hr) {
    if (SUCCEEDED(hr)) return true;
    BenchSetup setup;
    setup.Step(step, hr);
    return setup.Ready(state);
  }

 private:
  std::string error_;
};
