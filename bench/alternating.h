// Two bodies timed in turns within one benchmark, for a ratio that the
// machine's drifting speed does not move: run apart, each meets other
// moments of a shared or throttled machine, and their ratio scatters with
// them; timed in turns, both meet the same ones.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace BenchAlternating {

// Runs `measured` and `floor` once each per iteration, the first of them
// every other iteration, and reports the counter "ratio": the time of
// `measured` over that of `floor`. The iteration's own time is the sum.
template <class Measured, class Floor>
void RunInTurns(benchmark::State& state, Measured measured, Floor floor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration measured_time{};
  Clock::duration floor_time{};
  const auto run = [](auto& body, Clock::duration& sum) {
    const Clock::time_point start = Clock::now();
    body();
    sum += Clock::now() - start;
  };
  std::uint64_t turn = 0;
  for (auto _ : state) {
    if (turn++ % 2 == 0) {
      run(measured, measured_time);
      run(floor, floor_time);
    } else {
      run(floor, floor_time);
      run(measured, measured_time);
    }
  }
  if (floor_time.count() > 0) {
    state.counters["ratio"] =
        static_cast<double>(measured_time.count()) / static_cast<double>(floor_time.count());
  }
}

}  // namespace BenchAlternating
