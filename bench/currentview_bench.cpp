// The current view of a list through the kernel (the model method
// OVTMOSK@1.1001:ReadCurrentView, as a list view asks it) for a user who
// keeps 1,000 lists of 8 columns in the settings dictionary, the list asked
// for among them; beside its floor, an std::unordered_map lookup of the same
// stored view with its columns copied. BM_ReadCurrentViewOverMapFloor runs
// both in turns and gives their ratio.
#include "alternating.h"
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace JuxLib;

constexpr ObjectId kRows = MakeId(513, 10);
constexpr ObjectId kShelfClass = MakeId(513, 11);
constexpr ObjectId kShelf = MakeId(513, 12);
constexpr ObjectId kEnvironmentClass = MakeId(513, 20);
constexpr ObjectId kEnvironment = MakeId(513, 21);
constexpr ObjectId kUser = MakeId(513, 22);
constexpr int kLists = 1000;
constexpr int kColumns = 8;
constexpr const char* kList = "rows";
constexpr const char* kMethod = "OVTMOSK@1.1001:ReadCurrentView";

// The stored settings, the floor's map and the asked key all take their keys from here, so they
// agree by construction. List 0 gives "JUX.1.513.1.1000" and list 999 gives "JUX.1.513.1.1999".
std::string ListKey(int list) { return "JUX.1.513.1." + std::to_string(1000 + list); }

// A stored view of `kColumns` label columns, the first sorted down.
CJuxAggregate StoredView() {
  CJuxAggregate view = CJuxAggregate::Create(*JuxRef_DisplayView());
  DropResult("naming the view's list",
             AggregateSet_viewattribute(view, Store::Get().MakeObject(kRows)));
  CJuxValueArray columns;
  // The columns share one path; the benchmark's check looks at how many come back, not at which
  // they are.
  for (int c = 0; c < kColumns; ++c) {
    CJuxAggregate column = CreateColumnAggregate();
    DropResult("setting a column's path",
               AggregateSet_columnpath(column, CJuxValueArray::FromObject(*JuxRef_objlabel())));
    DropResult("appending a column", columns.Append(column));
  }
  DropResult("setting the columns", AggregateSet_viewcolumns(view, columns));
  return view;
}

// Nests the settings as "ox", then the list's key, then the list's name, then "columns", whose
// array holds a single view. ReadCurrentView passes the same key and name, so a change to either
// level here has to be made there too. It builds aggregates of the loaded models' types, and
// Prepared calls it only once those models are in.
CJuxDictionary UserSettings() {
  CJuxDictionary ox = CJuxRuntime::CreateDictionary();
  const CJuxAggregate view = StoredView();
  for (int l = 0; l < kLists; ++l) {
    CJuxDictionary list = CJuxRuntime::CreateDictionary();
    DropResult("keeping a list's columns",
               list.SetEntry("columns", CJuxValueArray::FromValue(view.Copy())));
    CJuxDictionary by_name = CJuxRuntime::CreateDictionary();
    DropResult("naming a list", by_name.SetEntryValue(kList, list));
    DropResult("keying a list", ox.SetEntryValue(ListKey(l).c_str(), by_name));
  }
  CJuxDictionary settings = CJuxRuntime::CreateDictionary();
  DropResult("keeping the lists", settings.SetEntryValue("ox", ox));
  return settings;
}

// Runs its steps once, on the first call, and keeps the outcome for every later caller. The order
// matters: the classes build on the loaded models, and the user must be committed before it can
// sign in. A failed step stays in the set-up, and Ready then ends the benchmark with its name.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR,
                      {"meta.json", "ovtzirk.json", "ovtmosk.json"})) {
      return setup;
    }
    ModelBuilder b;
    b.Component(MakeId(513, 1), "CURRENTVIEWBENCH", 1, 513);
    b.Attribute(kRows, "rows", Meta::kObjectAttribute, Meta::Sys(38), true);
    b.Class(kShelfClass, "Shelf", {Meta::kObject}, {kRows});
    b.Object(kShelf, kShelfClass, "shelf");
    b.Class(kEnvironmentClass, "BenchEnvironment", {Meta::kUserEnvironment}, {JuxId_envsettings});
    b.Object(kEnvironment, kEnvironmentClass, "env");
    b.User(kUser, "user", {}, kEnvironment);
    b.Set(kEnvironment, JuxId_envsettings, UserSettings());
    if (!setup.Commit("committing the user and the lists", b)) return setup;
    setup.Step("signing in", CJuxRuntime::Login(Store::Get().MakeObject(kUser)));
    return setup;
  }();
  return kSetup;
}

// The list in the middle of the stored ones.
const std::string& AskedKey() {
  // Kept as a static so that making the key is not part of each timed call. The index is 500,
  // which gives "JUX.1.513.1.1500"; it must stay below kLists for the floor's lookup to find it.
  static const std::string kKey = ListKey(kLists / 2);
  return kKey;
}

// Calls the method with eleven arguments, of which 2, 4 and 8 carry the list's name, its attribute
// and its key; the others go in as default values. The mask 0x7ff has its low eleven bits set, as
// many as there are arguments.
HRESULT ReadCurrentView(const CJuxTransaction& transaction, const CJuxObject& method,
                        std::uint32_t& columns) {
  std::vector<CJuxValue> arguments(11);
  arguments[2] = CJuxString::FromCStr(kList);
  arguments[4] = Store::Get().MakeObject(kRows);
  arguments[8] = CJuxString::FromCStr(AskedKey().c_str());
  // These point into `arguments`, which has its full size from the start and must not grow while
  // they are in use.
  std::vector<CJuxValue*> pointers;
  for (CJuxValue& argument : arguments) pointers.push_back(&argument);
  const HRESULT hr =
      Store::Get().MakeObject(kShelf).CallActionEx(transaction, method, 11, 0x7ff, pointers.data());
  // Argument 1 receives the view's columns through its pointer, so it is read after the call. It
  // is read whatever the result, and callers test the returned code before they use the count.
  columns = arguments[1].GetValueCount();
  return hr;
}

// The floor: the same views in a map by key and name, the asked one's
// columns copied.
struct FloorColumn {
  std::vector<std::int64_t> path;
  std::int64_t direction = 0;
  std::int64_t position = -1;
};
using FloorView = std::vector<FloorColumn>;

// Filled on the first call and shared by both benchmarks that use the floor. Each key joins the
// list's key and name with "/", and MapFloor must build it the same way.
const std::unordered_map<std::string, FloorView>& FloorViews() {
  static const auto kViews = [] {
    std::unordered_map<std::string, FloorView> views;
    for (int l = 0; l < kLists; ++l) {
      views.emplace(ListKey(l) + "/" + kList, FloorView(kColumns, FloorColumn{{84}, 0, -1}));
    }
    return views;
  }();
  return kViews;
}

// Dereferences the lookup without testing it: the asked key is list 500 of the 1,000 stored, so it
// is present. Joining the key and copying the eight columns, each with a path vector of its own,
// are part of the floor's cost.
std::size_t MapFloor() {
  const auto found = FloorViews().find(AskedKey() + "/" + kList);
  FloorView copy = found->second;
  benchmark::DoNotOptimize(copy.data());
  return copy.size();
}

void BM_ReadCurrentView(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // Resolved once, ahead of the loop, so the figure covers the call and not the finding of the
  // method by name.
  const CJuxObject method = CJuxRuntime::GetObjectA(kMethod, false);
  std::uint32_t columns = 0;
  BenchSetup setup;
  // One untimed call proves that the stored view is really found: anything but 8 columns ends the
  // benchmark, so an empty answer is never timed. The count is checked only if the call itself
  // succeeded.
  if (setup.Step("reading the current view", ReadCurrentView(transaction, method, columns))) {
    setup.Check("counting the stored columns", columns == kColumns, "not the stored view");
  }
  if (!setup.Ready(state)) return;
  for (auto _ : state) {
    if (FAILED(ReadCurrentView(transaction, method, columns))) {
      state.SkipWithError("reading the current view failed");
      break;
    }
    benchmark::DoNotOptimize(columns);
  }
}
BENCHMARK(BM_ReadCurrentView);

// Needs no Prepared(), since the floor touches neither the models nor the signed-in user.
void BM_MapFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MapFloor());
}
BENCHMARK(BM_MapFloor);

void BM_ReadCurrentViewOverMapFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxObject method = CJuxRuntime::GetObjectA(kMethod, false);
  std::uint32_t columns = 0;
  // Both bodies capture by reference, so the transaction and the method stay outside the timed
  // spans. The floor is the same MapFloor that BM_MapFloor times alone. If the call took 20
  // microseconds and the floor 2, "ratio" would read 10.
  BenchAlternating::RunInTurns(
      state,
      [&] {
        if (FAILED(ReadCurrentView(transaction, method, columns))) {
          state.SkipWithError("reading the current view failed");
        }
        benchmark::DoNotOptimize(columns);
      },
      [&] { benchmark::DoNotOptimize(MapFloor()); });
}
BENCHMARK(BM_ReadCurrentViewOverMapFloor);

}  // namespace
