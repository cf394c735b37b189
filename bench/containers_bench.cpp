// Text appends and attribute-map lookups, the base containers' hot paths
// (response texts built piece by piece, event attributes, JSON members).
#include "wytgui/ansistr.h"
#include "wytgui/kvmap.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace WytGuiBase;

void BM_AnsiStrAppendChar(benchmark::State& state) {
  for (auto _ : state) {
    AnsiStr text;
    for (int64_t i = 0; i < state.range(0); ++i) text.AppendChar('x');
    benchmark::DoNotOptimize(text.GetChars());
  }
  // Each append adds one byte, so the argument is also the bytes per iteration: 65536 for 64 <<
  // 10.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnsiStrAppendChar)->Arg(64)->Arg(64 << 10);

void BM_AnsiStrAppendSlice(benchmark::State& state) {
  const std::string piece = "<Element attribute=\"value\">";
  for (auto _ : state) {
    AnsiStr text;
    for (int64_t i = 0; i < state.range(0); ++i) text.Append(piece);
    benchmark::DoNotOptimize(text.GetChars());
  }
  // The piece is 27 bytes long, so 16 appends count as 432 bytes per iteration.
  state.SetBytesProcessed(state.iterations() * state.range(0) * piece.size());
}
BENCHMARK(BM_AnsiStrAppendSlice)->Arg(16)->Arg(4096);

// Appending to a shared text copies it once, then appends in place.
void BM_AnsiStrConcat(benchmark::State& state) {
  // Built once outside the loop and const, so each iteration joins onto the same unchanged text.
  const AnsiStr base(std::string(static_cast<std::size_t>(state.range(0)), 'a'));
  const AnsiStr tail("-suffix");
  for (auto _ : state) {
    AnsiStr joined = base.Concat(tail);
    benchmark::DoNotOptimize(joined.GetChars());
  }
}
BENCHMARK(BM_AnsiStrConcat)->Arg(16)->Arg(4096);

// The index makes each key distinct, from "attribute_0" up, so a map filled from them holds
// exactly `count` entries.
std::vector<std::string> Keys(int64_t count) {
  std::vector<std::string> keys;
  for (int64_t i = 0; i < count; ++i) keys.push_back("attribute_" + std::to_string(i));
  return keys;
}

void BM_KVMapFind(benchmark::State& state) {
  const std::vector<std::string> keys = Keys(state.range(0));
  KVMap map;
  for (std::size_t i = 0; i < keys.size(); ++i)
    map.Set(keys[i], Val::FromInt64(static_cast<int64_t>(i)));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.Find(keys[next]));
    // Walks the keys in turn and wraps without a division: with 4 keys, 0, 1, 2, 3, 0. The list
    // must not be empty, since keys[next] is read before any test; the smallest registered
    // argument is 4.
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_KVMapFind)->Arg(4)->Arg(64)->Arg(1024);

void BM_KVMapFindAbsent(benchmark::State& state) {
  const std::vector<std::string> keys = Keys(state.range(0));
  KVMap map;
  for (const std::string& key : keys) map.Set(key, Val::FromInt64(1));
  // The stored keys all begin with "attribute_", so this one never matches and each lookup is a
  // miss.
  for (auto _ : state) benchmark::DoNotOptimize(map.Find("absent_attribute"));
}
BENCHMARK(BM_KVMapFindAbsent)->Arg(4)->Arg(64)->Arg(1024);

// The event-attribute pattern: a fresh map of four entries.
void BM_KVMapBuildEventAttributes(benchmark::State& state) {
  // Made before the loop, so the timing covers putting this text into a value but not building it;
  // the other three values are made from scratch in each iteration.
  const AnsiStr name("ThemesCacheLock");
  for (auto _ : state) {
    KVMap map;
    map.Set("lockname", Val::FromAnsiStr(name));
    map.Set("locksite", Val::FromCStr("GetCachedFile"));
    map.Set("calltime_ms", Val::FromInt64(250));
    map.Set("threshold_ms", Val::FromInt64(100));
    benchmark::DoNotOptimize(map.GetImp());
  }
}
BENCHMARK(BM_KVMapBuildEventAttributes);

}  // namespace
