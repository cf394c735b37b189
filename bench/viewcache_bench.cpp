// The application-view cache on a view of two pages of 25 items each: a hit
// (line key, line, node and the revalidation of the view's guards) beside
// its floor (a hash map find on the same key text plus the kernel reads the
// guards make) and beside building the same view.
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/viewsetup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace {

using namespace JuxLib;

constexpr ObjectId kThingClass = MakeId(510, 10);
constexpr ObjectId kViewers = MakeId(510, 20);
constexpr ObjectId kUser = MakeId(510, 30);
constexpr ObjectId kEnvironment = MakeId(510, 31);
constexpr ObjectId kAspect = MakeId(510, 40);
constexpr ObjectId kView = MakeId(510, 50);
constexpr ObjectId kFirstPage = MakeId(510, 100);
constexpr int kPages = 2;
constexpr int kItemsPerPage = 25;

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

CJuxValueArray List(const CJuxValue& value) {
  CJuxValueArray list;
  DropResult("appending to list", list.Append(value));
  return list;
}

// Item definitions "item0" ... each showing one attribute.
CJuxValueArray ItemDefinitions() {
  CJuxValueArray definitions;
  for (int n = 0; n < kItemsPerPage; ++n) {
    CJuxAggregate element = CJuxAggregate::Create(Object(JuxId_pathelements));
    DropResult(
        "setting an attribute of element",
        element.SetAttribute(*JuxRef_pathattribute(), List(Object(JuxId_displayexpression))));
    CJuxAggregate definition = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
    const std::string name = "item" + std::to_string(n);
    DropResult(
        "setting an attribute of definition",
        definition.SetAttribute(Object(JuxId_itemname), List(CJuxString::FromCStr(name.c_str()))));
    DropResult("setting an attribute of definition",
               definition.SetAttribute(*JuxRef_pathelements(), List(element)));
    DropResult("appending to definitions", definitions.Append(definition));
  }
  return definitions;
}

// The models, the view with its pages and a user who may list them; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    ModelBuilder b;
    b.Component(MakeId(510, 1), "VIEWBENCH", 1, 510);
    b.Class(kThingClass, "Thing", {Meta::kComponentObject}, {});
    b.AddClassAttributes(Meta::kComponentObject, {JuxId_itemdefinitions, JuxId_aspectchanged});
    b.AddClassAttributes(Meta::kUserEnvironment, {JuxId_envmultilingual});
    b.Role(kViewers, "viewers");
    b.Object(kEnvironment, Meta::kUserEnvironment, "env");
    b.User(kUser, "viewer", {kViewers}, kEnvironment);
    b.Grant(MakeId(510, 21), {kViewers}, {kThingClass}, {JuxId_AccessViewEntry, Meta::kRightRead});
    b.Object(kAspect, Meta::kComponentObject, "aspect");
    b.Object(kView, JuxId_ApplicationForm, "view");
    for (int n = 0; n < kPages; ++n) b.Object(kFirstPage + n, kThingClass);
    if (!setup.Commit("committing the view and its user", b)) return setup;

    ModelBuilder values;
    values.SetEntry("values");
    CJuxValueArray pages;
    for (int n = 0; n < kPages; ++n) {
      DropResult("appending to pages", pages.Append(Object(kFirstPage + n)));
      values.Set(kFirstPage + n, JuxId_itemdefinitions, ItemDefinitions());
    }
    values.Set(kView, JuxId_viewpages, pages);
    setup.Commit("committing the view's pages", values) &&
        setup.Step("signing in", CJuxRuntime::Login(Object(kUser)));
    return setup;
  }();
  return kSetup;
}

// A request's context on the view, with a search aspect; after Prepared.
struct Request {
  Request() {
    context.view = Object(kView);
    context.variables = CJuxRuntime::CreateDictionary();
    DropResult("setting mosk_searchaspect of the variables",
               CJuxDictionary::FromValue(context.variables)
                   .SetEntryValue("mosk_searchaspect", Object(kAspect)));
  }
  ViewProcessContext context{CJuxTransaction(CJuxTransaction::kCreateNew)};
};

// The view from the cache; false when the cache failed, which ends the
// benchmark.
bool Look(benchmark::State& state, ViewProcessContext& context, CacheAppViews& cache,
          CacheAppViewGuard*& view) {
  return BenchSetup::Passes(state, "looking the view up",
                            cache.GetAppView(context, Object(kView), "", nullptr, &view));
}

// The guards answered as a hit revalidates them, the failed ones first.
bool Revalidate(ViewProcessContext& context, const CacheAppViewGuard& view) {
  return view.failed.CheckAll(context, S_FALSE) == S_OK &&
         view.passed.CheckAll(context, S_OK) == S_OK;
}

void BM_ViewCacheHit(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  Request request;
  EngineCacheRef<CacheAppViews> cache = GetCacheAppViews();
  CacheAppViewGuard* view = nullptr;
  if (!Look(state, request.context, *cache, view)) return;
  for (auto _ : state) {
    if (!Look(state, request.context, *cache, view)) break;
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_ViewCacheHit);

void BM_ViewCacheFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  Request request;
  EngineCacheRef<CacheAppViews> cache = GetCacheAppViews();
  CacheAppViewGuard* view = nullptr;
  if (!Look(state, request.context, *cache, view)) return;
  std::unordered_map<std::string, CacheAppViewGuard*> views;
  const std::string key = CacheAppViews::LineKey(request.context, Object(kView));
  views.emplace(key, view);
  for (auto _ : state) {
    const auto found = views.find(key);
    benchmark::DoNotOptimize(Revalidate(request.context, *found->second));
  }
}
BENCHMARK(BM_ViewCacheFloor);

void BM_ViewCacheBuild(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  Request request;
  for (auto _ : state) {
    CacheAppViewGuard view(CJuxValue{});
    ViewSetup setup;
    InitViewSetupBase(setup, request.context, Object(kView), &view.passed, false);
    // As the cache builds a view object's view on a miss.
    if (!BenchSetup::Passes(state, "building the view",
                            ProcessApplicationViewView(setup, view, true, nullptr, 0))) {
      break;
    }
    if (view.pages.GetCount() != kPages) {
      state.SkipWithError("building the view: not every page was built");
      break;
    }
  }
}
BENCHMARK(BM_ViewCacheBuild);

}  // namespace
