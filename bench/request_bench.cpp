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
// request entry called as the kernel calls it over a host object in memory
// that hands out its server variables as ovthost's request does; run with
// --benchmark_repetitions for the median. Its counters "allocations" and
// "bytes" are the operator-new calls of a request after the first and the
// bytes they asked for.
//
// BM_IdleRequestInProcessOnServerThreads: the same on ovthost's number of
// threads at once, so that what the threads' requests share shows beside the
// single thread's figure.
#include "demohostload.h"
#include "inprocessrequest.h"
#include "language/testing/allocationcount.h"
#include "wrkload.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kIdleQuery = "/ovt?xhr=1&ax=JUX.1.2000.1.130";

void BM_IdleRequestsBesideBareHandler(benchmark::State& state) {
  const DemoHostLoad::ScratchFolder folder("request");
  DemoHostLoad::ReportBesideBare(state, folder,
                                 {.query = kIdleQuery,
                                  .shows = [](const std::string&) { return true; },
                                  .missing = "idle is not answered"});
}
BENCHMARK(BM_IdleRequestsBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleRequestInProcess(benchmark::State& state) {
  if (!InProcessRequest::LoadAndSignIn().Ready(state)) return;
  InProcessRequest::Asker asker("xhr=1&ax=JUX.1.2000.1.130",
                                std::filesystem::temp_directory_path());
  if (!asker.Ask()) return state.SkipWithError("asking for idle: the first request failed");
  std::int64_t allocations = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const AllocationCount count;
    if (!asker.Ask()) return state.SkipWithError("asking for idle: the request failed");
    allocations += count.Calls();
    bytes += count.Bytes();
  }
  const auto per_request = [](std::int64_t total) {
    return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
  };
  state.counters["allocations"] = per_request(allocations);
  state.counters["bytes"] = per_request(bytes);
}
BENCHMARK(BM_IdleRequestInProcess)->Unit(benchmark::kMicrosecond);

// The same on as many threads as ovthost serves with, each over a host of its
// own, the model's records pinned as ovthost pins them: what the requests
// cost when they share the kernel (CPU time per request and thread).
void BM_IdleRequestInProcessOnServerThreads(benchmark::State& state) {
  InProcessRequest::PinOnFirstThread(state);
  BM_IdleRequestInProcess(state);
}
BENCHMARK(BM_IdleRequestInProcessOnServerThreads)
    ->Threads(static_cast<int>(WrkLoad::Threads()))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
