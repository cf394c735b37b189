// The timed loop of a benchmark that sets a document the product writes
// beside the same document written with RapidJSON: each counts its bytes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Times `write` once its first document equals `reference`; a difference
// ends the benchmark with the first `shown` characters of the product's.
template <typename Write>
void TimeCheckedDocumentWrites(benchmark::State& state, Write&& write, const std::string& reference,
                               std::size_t shown) {
  const std::string first = write();
  if (first != reference) {
    state.SkipWithError(("the documents differ: " + first.substr(0, shown)).c_str());
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes += write().size();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Times `write` alone: the floor the product's document is compared with.
template <typename Write>
void TimeDocumentWrites(benchmark::State& state, Write&& write) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string document = write();
    bytes += document.size();
    benchmark::DoNotOptimize(document.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
