// Page data to JSON: a list page of 2001 elements and 10,403 attributes
// built on an element stack and serialised, side by side with RapidJSON's
// Writer writing the same document from the same values. The counter
// "allocs/iter" counts heap allocations (malloc, calloc, realloc, and so
// operator new) per document: in steady state the node cache serves every
// element and its attribute slots, so it stays near zero.
#include "listpage.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Counts every heap allocation of the process.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
}

namespace {

using namespace ListPage;

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_ElementStackJson(benchmark::State& state) {
  ElementStack stack;
  TestBufferService service;
  // One document first, so that nodes, slots and buffer have grown.
  BuildAndSerialise(stack, service);

  if (!MatchesRapidJson(service.buffer.View())) {
    state.SkipWithError("the two documents differ");
    return;
  }

  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    BuildAndSerialise(stack, service);
    benchmark::DoNotOptimize(service.buffer.View().data());
  }
  ReportAllocations(state, before);
  state.SetBytesProcessed(state.iterations() * service.buffer.GetLength());
}
BENCHMARK(BM_ElementStackJson);

void BM_RapidJsonWriter(benchmark::State& state) {
  RapidJsonPage page;
  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    page.Write();
    benchmark::DoNotOptimize(page.text.GetString());
  }
  ReportAllocations(state, before);
  state.SetBytesProcessed(state.iterations() * page.GetSize());
}
BENCHMARK(BM_RapidJsonWriter);

}  // namespace
