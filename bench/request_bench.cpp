// The request road of the demo's application `idle` (no steps), asked as a
// scripted request ("xhr=1").
//
// BM_IdleRequestsBesideBareHandler: requests per second of ovthost (demo.conf:
// every request of this machine signed in as anna by loopback-user, so no
// password is derived per request) beside a bare libmicrohttpd handler in
// this program that answers the same body, both loaded by wrk with the same
// settings in the same run. Rounds alternate between the two; the counters
// are the medians of the rounds, and "ratio" is ovthost's median over the
// bare handler's (the target is at least 0.5).
//
// BM_IdleRequestInProcess: the engine's time for one such request, the
// request entry called as the kernel calls it over a host object in memory;
// run with --benchmark_repetitions for the median.
//
// BM_IdleRequestInProcessOnServerThreads: the same on ovthost's number of
// threads at once, so that what the threads' requests share shows beside the
// single thread's figure.
#include "entry/requestroad/requestentry.h"
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "request/testing/fakehost.h"
#include "wrkload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr const char* kIdleQuery = "/ovt?xhr=1&ax=JUX.1.2000.1.130";

void BM_IdleRequestsBesideBareHandler(benchmark::State& state) {
  setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
  HostProcess host({"--config", OVT_SOURCE_DIR "/platform/host/demo.conf", "--port", "0",
                    "--threads", std::to_string(WrkLoad::Threads())});
  const std::optional<std::string> base = host.BaseUrl();
  if (!base) return state.SkipWithError("ovthost did not start");
  const std::string url = *base + kIdleQuery;
  const std::optional<FetchReply> first = Fetch(url, {});
  if (!first || first->status != 200) return state.SkipWithError("idle is not answered");
  WrkLoad::BareServer bare(first->body, "", kIdleQuery);

  std::vector<double> engine_rates;
  std::vector<double> bare_rates;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const std::optional<double> bare_rate = WrkLoad::WrkRate(bare.Url(), "Accept: */*");
      const std::optional<double> engine_rate = WrkLoad::WrkRate(url, "Accept: */*");
      if (!bare_rate || !engine_rate) return state.SkipWithError("wrk failed");
      bare_rates.push_back(*bare_rate);
      engine_rates.push_back(*engine_rate);
    }
  }
  const double engine_median = WrkLoad::Median(engine_rates);
  const double bare_median = WrkLoad::Median(bare_rates);
  state.counters["ovthost_requests_per_s"] = engine_median;
  state.counters["bare_requests_per_s"] = bare_median;
  state.counters["ratio"] = engine_median / bare_median;
}
BENCHMARK(BM_IdleRequestsBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

// The demo model, loaded once, and the calling thread signed in as anna.
bool LoadDemo() {
  static const bool loaded = [] {
    std::string error;
    for (const char* file : {"/meta.json", "/ovtzirk.json", "/demo.json"}) {
      if (FAILED(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + file, error))) return false;
    }
    return true;
  }();
  thread_local const bool signed_in =
      loaded && SUCCEEDED(JuxLib::CJuxRuntime::Login(
                    JuxLib::CJuxRuntime::GetObjectA("JUX.1.2000.1.200", true)));
  return signed_in;
}

void BM_IdleRequestInProcess(benchmark::State& state) {
  if (!LoadDemo()) return state.SkipWithError("the demo model does not load");
  ComPtr<ComObject<TestingHost::FullHost>> host = TestingHost::MakeHost<TestingHost::FullHost>();
  host->variables["REPLICATIONDIRECTORY"] = std::filesystem::temp_directory_path().string();
  host->query = "xhr=1&ax=JUX.1.2000.1.130";
  const JuxLib::CJuxValue channel = JuxLib::CJuxInterface::FromPointer(host->GetUnknown());
  JuxLib::CJuxObject object;
  for (auto _ : state) {
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, {channel});
    if (FAILED(OVTZIRKProcessRequest(&object, &transaction, &method)) ||
        host->answers.back().error) {
      return state.SkipWithError("the request failed");
    }
    host->answers.clear();
    host->headers.clear();
    host->length_hints.clear();
  }
}
BENCHMARK(BM_IdleRequestInProcess)->Unit(benchmark::kMicrosecond);

// The same on as many threads as ovthost serves with, each over a host of its
// own, the model's records pinned as ovthost pins them: what the requests
// cost when they share the kernel (CPU time per request and thread).
void BM_IdleRequestInProcessOnServerThreads(benchmark::State& state) {
  if (state.thread_index() == 0 && LoadDemo()) JuxLib::Store::Get().PinModelObjects();
  BM_IdleRequestInProcess(state);
}
BENCHMARK(BM_IdleRequestInProcessOnServerThreads)
    ->Threads(static_cast<int>(WrkLoad::Threads()))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
