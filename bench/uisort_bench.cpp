// OVTZIRKUISort of 100,000 cards by their label (text, ascending) and rank
// (integer, descending), keys read from the objects on every run, beside
// std::stable_sort of the same key pairs, read beforehand, with the same
// comparisons (the natural text order and the integer order).
#include "benchsetup.h"
#include "generation/sorting/sortusecases.h"
#include "generation/testing/cardmodel.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/method.h"
#include "wytgui/textmatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace CardModel;

// Sorts the same generated cards in two ways: through the use case, which gets card objects and
// key texts, and through an index sort over plain vectors. Both benchmarks take their input from
// one fixture built on first use, outside the timed loops, and stop early if a step of building it
// failed.
constexpr std::uint32_t kCards = 100000;

struct Fixture {
  BenchSetup steps;
  CJuxValue cards;
  CJuxValue candidates;
  CJuxValue keys;
  // Entry i of both vectors holds the keys of card i, so the floor can sort indices alone.
  std::vector<std::string> labels;
  std::vector<std::int64_t> ranks;
};

// The cards with labels that share prefixes and digit runs, and ranks of
// few distinct values; once.
const Fixture& GetFixture() {
  static const Fixture fixture = [] {
    Fixture f;
    // Loaded in its own statement so that the error text in the next call is read after the load,
    // whatever order the arguments are evaluated in.
    const bool loaded = LoadCardModel();
    if (!f.steps.Check("loading the card model", loaded, JuxLib::GetKernelError().text)) {
      return f;
    }
    std::vector<Card> cards;
    // A fixed seed with unsigned wraparound gives the same cards on every run. The first step
    // yields 3554416254, hence label "card 4438-j" and rank 15.
    std::uint32_t seed = 12345;
    for (std::uint32_t i = 0; i < kCards; ++i) {
      seed = seed * 1103515245u + 12345u;
      const std::string label = "card " + std::to_string((seed >> 8) % 5000) + "-" +
                                std::string(1, static_cast<char>('a' + (seed >> 20) % 26));
      const std::int64_t rank = (seed >> 4) % 100;
      cards.push_back({label, JuxLib::CJuxInteger::FromInt64(rank), CJuxValue()});
      f.labels.push_back(label);
      f.ranks.push_back(rank);
    }
    f.cards = MakeCards(cards, 100000);
    if (!f.steps.Check("making the cards", f.cards.GetValueCount() == kCards,
                       "not every card was made")) {
      return f;
    }
    JuxLib::CJuxValueArray candidates;
    DropResult("appending to candidates", candidates.Append(Criterion({kLabel}, 0)));
    DropResult("appending to candidates", candidates.Append(Criterion({kRank}, 0)));
    f.candidates = candidates;
    JuxLib::CJuxValueArray keys;
    // Label comes first and rank second, matching the floor's comparison; swapping them would make
    // the two sides sort differently.
    DropResult("appending to keys", keys.Append(Text("label:UP")));
    DropResult("appending to keys", keys.Append(Text("rank:DOWN")));
    f.keys = keys;
    return f;
  }();
  return fixture;
}

void BM_UISort(benchmark::State& state) {
  const Fixture& f = GetFixture();
  if (!f.steps.Ready(state)) return;
  JuxLib::CJuxTransaction transaction = JuxLib::CJuxRuntime::GetThreadTransaction();
  for (auto _ : state) {
    // Built anew for each run, so no run starts from a method that an earlier sort has used; its
    // construction is part of the time.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
                                                   {f.cards, f.candidates, CJuxValue(), f.keys});
    DropResult("sorting", OVTZIRKUISort(nullptr, &transaction, &method));
    benchmark::DoNotOptimize(JuxLib::GetParameterValueCount(method, 1));
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_UISort)->Unit(benchmark::kMillisecond);

void BM_StableSortFloor(benchmark::State& state) {
  const Fixture& f = GetFixture();
  if (!f.steps.Ready(state)) return;
  for (auto _ : state) {
    // Refilled each time, as otherwise later runs would sort indices already in order.
    std::vector<std::uint32_t> order(kCards);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const int text = WytGuiBase::CompareNatural(f.labels[a], f.labels[b], true, false, false);
      if (text != 0) return text < 0;
      // Reached only for equal labels: rank 15 goes before rank 7. Equal ranks give false both
      // ways, as a strict ordering requires, and the stable sort then keeps card order.
      return f.ranks[a] > f.ranks[b];
    });
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_StableSortFloor)->Unit(benchmark::kMillisecond);

}  // namespace
