// The menu use case through the kernel (CallActionEx of the menu action
// JUX.1.1001.1.32569) on a named menu of 200 commands in 10 sub-menus,
// beside its floor: the same menu's dictionaries, every entry with the keys
// and values the use case gave it, written straight with
// CJuxDictionary::SetEntry. BM_GetMenuOverFloor runs both in turns and
// gives their ratio.
#include "alternating.h"
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "menus/menuusecase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace JuxLib;

constexpr ObjectId kThingClass = MakeId(511, 10);
constexpr ObjectId kCommandClass = MakeId(511, 11);
constexpr ObjectId kUsers = MakeId(511, 20);
constexpr ObjectId kUser = MakeId(511, 30);
constexpr ObjectId kEnvironment = MakeId(511, 31);
constexpr ObjectId kThing = MakeId(511, 40);
constexpr ObjectId kTop = MakeId(511, 50);
constexpr ObjectId kFirstSubMenu = MakeId(511, 100);
constexpr ObjectId kFirstEntry = MakeId(511, 1000);
constexpr ObjectId kFirstCommand = MakeId(511, 2000);
constexpr int kSubMenus = 10;
constexpr int kEntriesPerSubMenu = 20;

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

CJuxValue Ids(ObjectId first, int count) {
  std::vector<ObjectId> ids;
  for (int n = 0; n < count; ++n) ids.push_back(first + n);
  return ModelBuilder::ObjectList(ids);
}

// The models, the menu and a user who may read it; once. The use case runs
// as a built-in of the menu action, which records no calls.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    ModelBuilder b;
    b.Component(MakeId(511, 1), "MENUBENCH", 1, 511);
    b.Class(kThingClass, "Thing", {Meta::kComponentObject}, {});
    b.Class(kCommandClass, "Command", {Meta::kComponentObject}, {});
    b.AddClassAttributes(JuxId_Menu, {JuxId_menucommand});
    b.Role(kUsers, "users");
    b.Object(kEnvironment, Meta::kUserEnvironment, "env");
    b.User(kUser, "user", {kUsers}, kEnvironment);
    b.Grant(MakeId(511, 21), {kUsers}, {kThingClass, kCommandClass, JuxId_Menu},
            {Meta::kRightRead});
    b.Object(kThing, kThingClass, "thing");
    // Every object before the lists that name them.
    b.Object(kTop, JuxId_Menu, "top");
    for (int menu = 0; menu < kSubMenus; ++menu) b.Object(kFirstSubMenu + menu, JuxId_Menu);
    for (int n = 0; n < kSubMenus * kEntriesPerSubMenu; ++n) {
      b.Object(kFirstCommand + n, kCommandClass);
      b.Object(kFirstEntry + n, JuxId_Menu);
    }
    b.Set(kTop, JuxId_menuentries, Ids(kFirstSubMenu, kSubMenus));
    for (int menu = 0; menu < kSubMenus; ++menu) {
      b.Set(kFirstSubMenu + menu, JuxId_menuentries,
            Ids(kFirstEntry + menu * kEntriesPerSubMenu, kEntriesPerSubMenu));
    }
    for (int n = 0; n < kSubMenus * kEntriesPerSubMenu; ++n) {
      b.Set(kFirstEntry + n, JuxId_menucommand, ModelBuilder::ObjectList({kFirstCommand + n}));
    }
    if (!setup.Commit("committing the menu", b)) return setup;
    ActionRegistry::Get().BindBuiltIn(JuxId_GetObjectMenu, [](ActionContext& call) {
      CJuxObject target = call.target;
      CJuxTransaction transaction = call.transaction;
      return OVTZIRKGetMenu(&target, &transaction, &call.method);
    });
    setup.Step("signing in", CJuxRuntime::Login(Object(kUser)));
    return setup;
  }();
  return kSetup;
}

std::string Argument() {
  return "[menu:" + CJuxString::ToString(Object(kTop).GetAddress()) + "];" +
         CJuxString::ToString(Object(kThing).GetAddress());
}

// The menu dictionary the use case answers for Argument(), in `menu`; false
// when the use case failed, which ends the benchmark.
bool GetMenu(benchmark::State& state, const CJuxTransaction& transaction,
             const std::string& argument, CJuxDictionary& menu) {
  std::vector<CJuxValue> arguments = {CJuxString::FromCStr(argument.c_str()), CJuxValue(),
                                      CJuxValue(), CJuxValue(), CJuxValue()};
  if (!BenchSetup::Passes(state, "asking for the menu",
                          Testing::CallWithArguments(Object(kUser), transaction,
                                                     Object(JuxId_GetObjectMenu), arguments))) {
    return false;
  }
  menu = CJuxDictionary::FromValue(CJuxValueArray::GetData(arguments[1])[0]);
  return true;
}

// A dictionary as the floor writes it again: its keys and values, with the
// entries of "menuentries" in their turn.
struct DictionaryShape {
  std::vector<std::pair<std::string, CJuxValue>> entries;
  std::vector<DictionaryShape> sub_entries;
};

DictionaryShape ShapeOf(const CJuxDictionary& dictionary) {
  DictionaryShape shape;
  for (std::uint32_t i = 0; i < dictionary.GetEntryCount(); ++i) {
    const std::string key(dictionary.GetEntryKey(i).View());
    if (key == "menuentries") continue;
    shape.entries.emplace_back(key, dictionary.GetEntry(key.c_str()));
  }
  const CJuxValue entries = dictionary.GetEntry("menuentries");
  const CJuxValue* values = CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; values != nullptr && i < entries.GetValueCount(); ++i) {
    shape.sub_entries.push_back(ShapeOf(CJuxDictionary::FromValue(values[i])));
  }
  return shape;
}

std::size_t CountEntries(const DictionaryShape& shape) {
  std::size_t count = shape.sub_entries.size();
  for (const DictionaryShape& sub : shape.sub_entries) count += CountEntries(sub);
  return count;
}

CJuxDictionary Write(const DictionaryShape& shape) {
  CJuxDictionary dictionary = CJuxRuntime::CreateDictionary();
  for (const auto& [key, value] : shape.entries) {
    DropResult("setting a menu key", dictionary.SetEntry(key.c_str(), value));
  }
  if (shape.sub_entries.empty()) return dictionary;
  CJuxValueArray entries;
  for (const DictionaryShape& sub : shape.sub_entries) {
    DropResult("appending a menu entry", entries.Append(Write(sub)));
  }
  DropResult("setting the menu entries", dictionary.SetEntry("menuentries", entries));
  return dictionary;
}

void BM_GetMenu(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const std::string argument = Argument();
  CJuxDictionary menu;
  if (!GetMenu(state, transaction, argument, menu)) return;
  state.counters["entries"] = static_cast<double>(CountEntries(ShapeOf(menu)));
  for (auto _ : state) {
    if (!GetMenu(state, transaction, argument, menu)) break;
    benchmark::DoNotOptimize(menu);
  }
}
BENCHMARK(BM_GetMenu);

void BM_DictionaryFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  CJuxDictionary menu;
  if (!GetMenu(state, transaction, Argument(), menu)) return;
  const DictionaryShape shape = ShapeOf(menu);
  state.counters["entries"] = static_cast<double>(CountEntries(shape));
  for (auto _ : state) benchmark::DoNotOptimize(Write(shape));
}
BENCHMARK(BM_DictionaryFloor);

// Both in turns: the counter "ratio" is the use case's time over the floor's.
void BM_GetMenuOverFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const std::string argument = Argument();
  CJuxDictionary menu;
  if (!GetMenu(state, transaction, argument, menu)) return;
  const DictionaryShape shape = ShapeOf(menu);
  bool answered = true;
  BenchAlternating::RunInTurns(
      state,
      [&] {
        answered = answered && GetMenu(state, transaction, argument, menu);
        benchmark::DoNotOptimize(menu);
      },
      [&] { benchmark::DoNotOptimize(Write(shape)); });
}
BENCHMARK(BM_GetMenuOverFloor);

}  // namespace
