// The context menu answer of the environment library through the kernel
// (the model method OVTMOSK@1.1001:GetMenuXMLHTTP, called as the browser's
// direct call runs it) on a prepared menu dictionary of 200 entries in 10
// sub-menus, which the engine's menu action answers as a built-in; beside
// its floor, nlohmann-json building and dumping the same document.
// BM_GetMenuXMLHTTPOverJsonFloor runs both in turns and gives their ratio.
#include "alternating.h"
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace JuxLib;

constexpr ObjectId kUser = MakeId(512, 30);
constexpr ObjectId kEnvironment = MakeId(512, 31);
constexpr int kSubMenus = 10;
constexpr int kEntriesPerSubMenu = 20;
constexpr const char* kMethod = "OVTMOSK@1.1001:GetMenuXMLHTTP";
constexpr const char* kRequest = R"({"menuargs": "[ctxmenu:JUX.1.512.1.50];JUX.1.512.1.40"})";

std::string SubMenuText(int menu) { return "Group " + std::to_string(menu); }
std::string EntryText(int menu, int entry) {
  return "Command " + std::to_string(menu) + "." + std::to_string(entry);
}
std::string EntryCallback(int menu, int entry) {
  return "zirklist.run(" + std::to_string(menu * kEntriesPerSubMenu + entry) + ")";
}

CJuxDictionary Dictionary() {
  CJuxDictionary dictionary = CJuxRuntime::CreateDictionary();
  DropResult("splitting a menu dictionary", dictionary.Split());
  return dictionary;
}

void SetText(CJuxDictionary& dictionary, const char* key, const std::string& text) {
  DropResult("setting a menu text",
             dictionary.SetEntryValue(key, CJuxString::FromCStr(text.c_str())));
}

// The menu the engine's menu action answers: "menutext", and sub-menus of
// entries with a text and a callback.
CJuxDictionary PreparedMenu() {
  CJuxDictionary menu = Dictionary();
  SetText(menu, "menutext", "Reports");
  CJuxValueArray sub_menus;
  for (int m = 0; m < kSubMenus; ++m) {
    CJuxDictionary sub_menu = Dictionary();
    DropResult("typing a sub-menu", sub_menu.SetEntryValue("menutype", CJuxInteger::FromInt64(1)));
    SetText(sub_menu, "menutext", SubMenuText(m));
    CJuxValueArray entries;
    for (int e = 0; e < kEntriesPerSubMenu; ++e) {
      CJuxDictionary entry = Dictionary();
      SetText(entry, "menutext", EntryText(m, e));
      SetText(entry, "callback", EntryCallback(m, e));
      DropResult("appending an entry", entries.Append(entry));
    }
    DropResult("setting the entries", sub_menu.SetEntry("menuentries", entries));
    DropResult("appending a sub-menu", sub_menus.Append(sub_menu));
  }
  DropResult("setting the sub-menus", menu.SetEntry("menuentries", sub_menus));
  return menu;
}

// The models with the library's methods, a signed-in user, the menu
// action answering the prepared menu; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR,
                      {"meta.json", "ovtzirk.json", "ovtmosk.json"})) {
      return setup;
    }
    ModelBuilder b;
    b.Component(MakeId(512, 1), "ENVMENUBENCH", 1, 512);
    b.Object(kEnvironment, Meta::kUserEnvironment, "env");
    b.User(kUser, "user", {}, kEnvironment);
    if (!setup.Commit("committing the user", b)) return setup;
    static const CJuxDictionary kMenu = PreparedMenu();
    ActionRegistry::Get().BindBuiltIn(JuxId_GetObjectMenu, [](ActionContext& call) {
      return SetParameter(call.method, 2, CJuxObject(), kMenu);
    });
    setup.Step("signing in", CJuxRuntime::Login(Store::Get().MakeObject(kUser)));
    return setup;
  }();
  return kSetup;
}

// The answer of the method to kRequest.
HRESULT GetMenuXMLHTTP(const CJuxTransaction& transaction, const CJuxObject& method,
                       std::string& out) {
  CJuxValue request = CJuxString::FromCStr(kRequest);
  CJuxValue answer;
  CJuxValue* arguments[] = {&request, &answer};
  const HRESULT hr =
      CJuxRuntime::GetCurrentUser().CallActionEx(transaction, method, 2, 0b10, arguments);
  if (SUCCEEDED(hr)) out = CJuxString::GetChars(answer);
  return hr;
}

// The same document built and dumped by nlohmann-json.
std::string JsonFloor() {
  nlohmann::ordered_json menu = {{"m$text", "Reports"}};
  nlohmann::ordered_json sub_menus = nlohmann::ordered_json::array();
  for (int m = 0; m < kSubMenus; ++m) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (int e = 0; e < kEntriesPerSubMenu; ++e) {
      entries.push_back(
          {{"m$type", 2}, {"m$text", EntryText(m, e)}, {"m$callback", EntryCallback(m, e)}});
    }
    sub_menus.push_back({{"m$type", 1}, {"m$text", SubMenuText(m)}, {"m$menuEntry", entries}});
  }
  menu["m$menuEntry"] = std::move(sub_menus);
  return menu.dump();
}

void BM_GetMenuXMLHTTP(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxObject method = CJuxRuntime::GetObjectA(kMethod, false);
  std::string answer;
  BenchSetup setup;
  if (setup.Step("asking the menu", GetMenuXMLHTTP(transaction, method, answer))) {
    setup.Check("comparing the answer with the floor's document",
                nlohmann::json::parse(answer, nullptr, false) == nlohmann::json::parse(JsonFloor()),
                "the documents differ");
  }
  if (!setup.Ready(state)) return;
  state.counters["bytes"] = static_cast<double>(answer.size());
  for (auto _ : state) {
    if (FAILED(GetMenuXMLHTTP(transaction, method, answer))) {
      state.SkipWithError("asking the menu failed");
      break;
    }
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_GetMenuXMLHTTP);

void BM_JsonFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(JsonFloor());
}
BENCHMARK(BM_JsonFloor);

// Both in turns: the counter "ratio" is the use case's time over the floor's.
void BM_GetMenuXMLHTTPOverJsonFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxObject method = CJuxRuntime::GetObjectA(kMethod, false);
  std::string answer;
  BenchAlternating::RunInTurns(
      state,
      [&] {
        if (FAILED(GetMenuXMLHTTP(transaction, method, answer))) {
          state.SkipWithError("asking the menu failed");
        }
        benchmark::DoNotOptimize(answer);
      },
      [&] { benchmark::DoNotOptimize(JsonFloor()); });
}
BENCHMARK(BM_GetMenuXMLHTTPOverJsonFloor);

}  // namespace
