// The common main's exit code, checked by the CTest entries of
// CMakeLists.txt: a run with a benchmark whose set-up step fails fails, a
// run whose benchmarks all give figures passes, a run that selects none
// fails.
#include "benchsetup.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GivesAFigure(benchmark::State& state) {
  int sum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(BM_GivesAFigure);

void BM_SetUpFails(benchmark::State& state) {
  BenchSetup setup;
  setup.Check("making the fixture", false, "refused on purpose");
  if (!setup.Ready(state)) return;
  for (auto _ : state) {
  }
}
BENCHMARK(BM_SetUpFails);

}  // namespace
