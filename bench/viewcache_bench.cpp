// The application-view cache on a view of two pages of 25 items each: a hit
// (line key, line, node and the revalidation of the view's guards) beside
// its floor (a hash map find on the same key text plus the kernel reads the
// guards make) and beside building the same view.
#include "benchmodel.h"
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

#include <cstdlib>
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
void LoadModel() {
  static const bool kLoaded = [] {
    BenchModel::LoadFiles({"meta.json", "ovtzirk.json"});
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
    if (!b.Commit()) std::abort();

    ModelBuilder values;
    values.SetEntry("values");
    CJuxValueArray pages;
    for (int n = 0; n < kPages; ++n) {
      DropResult("appending to pages", pages.Append(Object(kFirstPage + n)));
      values.Set(kFirstPage + n, JuxId_itemdefinitions, ItemDefinitions());
    }
    values.Set(kView, JuxId_viewpages, pages);
    if (!values.Commit()) std::abort();
    return SUCCEEDED(CJuxRuntime::Login(Object(kUser)));
  }();
  if (!kLoaded) std::abort();
}

// A request's context on the view, with a search aspect.
struct Request {
  Request() {
    LoadModel();
    context.view = Object(kView);
    context.variables = CJuxRuntime::CreateDictionary();
    DropResult("setting mosk_searchaspect of the variables",
               CJuxDictionary::FromValue(context.variables)
                   .SetEntryValue("mosk_searchaspect", Object(kAspect)));
  }
  ViewProcessContext context{CJuxTransaction(CJuxTransaction::kCreateNew)};
};

CacheAppViewGuard* Look(ViewProcessContext& context, CacheAppViews& cache) {
  CacheAppViewGuard* view = nullptr;
  if (FAILED(cache.GetAppView(context, Object(kView), "", nullptr, &view))) std::abort();
  return view;
}

// The guards answered as a hit revalidates them, the failed ones first.
bool Revalidate(ViewProcessContext& context, const CacheAppViewGuard& view) {
  return view.failed.CheckAll(context, S_FALSE) == S_OK &&
         view.passed.CheckAll(context, S_OK) == S_OK;
}

void BM_ViewCacheHit(benchmark::State& state) {
  Request request;
  EngineCacheRef<CacheAppViews> cache = GetCacheAppViews();
  Look(request.context, *cache);
  for (auto _ : state) benchmark::DoNotOptimize(Look(request.context, *cache));
}
BENCHMARK(BM_ViewCacheHit);

void BM_ViewCacheFloor(benchmark::State& state) {
  Request request;
  EngineCacheRef<CacheAppViews> cache = GetCacheAppViews();
  CacheAppViewGuard* view = Look(request.context, *cache);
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
  Request request;
  for (auto _ : state) {
    CacheAppViewGuard view(CJuxValue{});
    ViewSetup setup;
    InitViewSetupBase(setup, request.context, Object(kView), &view.passed, false);
    if (FAILED(BuildAppView(setup, view, 0)) || view.pages.GetCount() != kPages) std::abort();
  }
}
BENCHMARK(BM_ViewCacheBuild);

}  // namespace
