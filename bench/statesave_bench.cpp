// One round trip of an application's state through the page: the state
// dictionary saved as state part S2 and tagged (ViewProcessContext::
// FixState without the transaction parts), then verified and restored, beside
// nlohmann-json dumping and parsing the same values. The counter "bytes" is
// the size of what travels: the tagged part, or the JSON text.
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "state/pagestatetag.h"
#include "viewcache/viewprocesscontext.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace {

using namespace JuxLib;

constexpr ObjectId kThing = MakeId(500, 20);
constexpr ObjectId kUser = MakeId(500, 200);
constexpr int kEntries = 200;
constexpr int kNestedLength = 5;

ObjectId ThingId(int i) { return MakeId(500, 1000 + i); }

// The models and the objects the state refers to, a user signed in; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    ModelBuilder b;
    b.Component(MakeId(500, 1), "BENCH", 1, 500);
    b.Class(kThing, "Thing", {Meta::kComponentObject}, {});
    b.User(kUser, "saver", {});
    for (int i = 0; i < kEntries; ++i) b.Object(ThingId(i), kThing);
    setup.Commit("committing the things", b) &&
        setup.Step("signing in", CJuxRuntime::Login(Store::Get().MakeObject(kUser)));
    return setup;
  }();
  return kSetup;
}

std::string Key(int i) { return "entry" + std::to_string(i); }
std::string Text(int i) { return "a text of entry " + std::to_string(i); }
std::int64_t Number(int i) { return 1000003LL * i; }

// A quarter each: texts, numbers, object references, lists of numbers.
CJuxDictionary KernelState() {
  CJuxDictionary state = CJuxRuntime::CreateDictionary();
  for (int i = 0; i < kEntries; ++i) {
    const std::string key = Key(i);
    switch (i % 4) {
      case 0:
        DropResult("setting an entry of state",
                   state.SetEntryValue(key.c_str(), CJuxString::FromCStr(Text(i).c_str())));
        break;
      case 1:
        DropResult("setting an entry of state",
                   state.SetEntryValue(key.c_str(), CJuxInteger::FromInt64(Number(i))));
        break;
      case 2:
        DropResult("setting an entry of state",
                   state.SetEntryValue(key.c_str(), Store::Get().MakeObject(ThingId(i))));
        break;
      default: {
        CJuxValueArray list;
        for (int n = 0; n < kNestedLength; ++n)
          DropResult("appending to list", list.Append(CJuxInteger::FromInt64(Number(i + n))));
        DropResult("setting an entry of state", state.SetEntry(key.c_str(), list));
      }
    }
  }
  return state;
}

nlohmann::json JsonState() {
  nlohmann::json state = nlohmann::json::object();
  for (int i = 0; i < kEntries; ++i) {
    switch (i % 4) {
      case 0:
        state[Key(i)] = Text(i);
        break;
      case 1:
        state[Key(i)] = Number(i);
        break;
      case 2:
        state[Key(i)] = Store::Get().MakeObject(ThingId(i)).GetAddress().GetChars();
        break;
      default: {
        nlohmann::json list = nlohmann::json::array();
        for (int n = 0; n < kNestedLength; ++n) list.push_back(Number(i + n));
        state[Key(i)] = list;
      }
    }
  }
  return state;
}

void BM_StateSaveRoundTrip(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  ViewProcessContext context{CJuxTransaction(CJuxTransaction::kCreateNew)};
  // The state part S2 saves the run's state dictionary, the values.
  context.parameters = KernelState();
  std::size_t bytes = 0;
  for (auto _ : state) {
    context.state = {};
    if (!BenchSetup::Passes(state, "saving the state", context.FixState(true))) break;
    const std::string& tagged = context.tagged_state[1];
    bytes = tagged.size();
    std::string page_id = context.state_page_id;
    std::string text;
    if (VerifyStatePart(StatePart::kS2, kDefaultStateValidity, page_id, tagged, text) !=
        TagVerdict::kValid) {
      state.SkipWithError("verifying the tag: it did not verify");
      break;
    }
    CJuxDictionary restored = CJuxRuntime::CreateDictionary();
    if (!BenchSetup::Passes(state, "restoring the state", restored.Restore(text.c_str()))) break;
    benchmark::DoNotOptimize(restored);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateSaveRoundTrip);

void BM_JsonRoundTrip(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const nlohmann::json values = JsonState();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = values.dump();
    bytes = text.size();
    nlohmann::json parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonRoundTrip);

}  // namespace
