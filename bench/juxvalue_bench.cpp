// Appends to kernel value lists: the growth of the array block, the cost of
// linking counted elements, and the copy of a shared block.
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"

#include <benchmark/benchmark.h>

namespace {

using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValueArray;

void BM_AppendIntegers(benchmark::State& state) {
  const auto count = static_cast<std::int64_t>(state.range(0));
  for (auto _ : state) {
    CJuxValueArray list;
    for (std::int64_t i = 0; i < count; ++i)
      DropResult("appending to list", list.Append(CJuxInteger::FromInt64(i)));
    benchmark::DoNotOptimize(list.GetData());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendIntegers)->Range(8, 8 << 10);

void BM_AppendSharedString(benchmark::State& state) {
  const auto count = static_cast<std::int64_t>(state.range(0));
  CJuxString text = CJuxString::FromCStr("shared text");
  for (auto _ : state) {
    CJuxValueArray list;
    for (std::int64_t i = 0; i < count; ++i) DropResult("appending to list", list.Append(text));
    benchmark::DoNotOptimize(list.GetData());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendSharedString)->Range(8, 8 << 10);

// Each append to a copy of a shared list copies its block first.
void BM_AppendToSharedList(benchmark::State& state) {
  CJuxValueArray shared;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    DropResult("appending to shared", shared.Append(CJuxInteger::FromInt64(i)));
  for (auto _ : state) {
    CJuxValueArray copy = shared;
    DropResult("appending to copy", copy.Append(CJuxInteger::FromInt64(0)));
    benchmark::DoNotOptimize(copy.GetData());
  }
}
BENCHMARK(BM_AppendToSharedList)->Range(8, 8 << 10);

}  // namespace
