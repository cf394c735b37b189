// The page of an application view of three pages and 50 items, written by
// GenerateAppViewPage through the recording controls in writing mode: each
// writer call one element on the request's element stack, the page
// serialised as JSON into the answer. Beside it RapidJSON's Writer writes
// the same document from the same calls, as recorded while the first page
// was written. The view writes all its pages at once, so that every item
// writes its value through its own control.
#include "benchsetup.h"
#include "entry/module/engview.h"
#include "entry/testing/engineviewrequest.h"
#include "generation/pipeline/appviewpage.h"
#include "generation/testing/recordingregistry.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/cachedviews/cacheappviewguard.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace JuxLib;

constexpr ObjectId kPageClass = MakeId(520, 10);
constexpr ObjectId kViewers = MakeId(520, 20);
constexpr ObjectId kUser = MakeId(520, 30);
constexpr ObjectId kEnvironment = MakeId(520, 31);
constexpr ObjectId kView = MakeId(520, 50);
constexpr ObjectId kFirstPage = MakeId(520, 100);
constexpr int kPages = 3;
constexpr int kItems = 50;
// The view option that writes every page at once.
constexpr std::uint32_t kAllPagesAtOnce = 0x20;

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

CJuxValueArray List(const CJuxValue& value) {
  CJuxValueArray list;
  DropResult("appending to list", list.Append(value));
  return list;
}

// The item definitions of page `page`: the items are dealt to the pages in
// turn, each showing one attribute.
CJuxValueArray ItemDefinitions(int page) {
  CJuxValueArray definitions;
  for (int n = page; n < kItems; n += kPages) {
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

// The recording controls as the registry's controls, in writing mode and
// sited on the thread's engine view service; the models, the view with its
// pages and a user who may list them; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    if (std::getenv("OVT_BUILD_DIR") == nullptr) ::setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 1);
    UseWritingRecordingControls();
    BenchSetup setup;
    if (!setup.Check("loading the recording controls", RecordingControls().Loaded(),
                     TestLibrary::InBuild(kRecordingControlsLibrary) + " does not load") ||
        !setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    ModelBuilder b;
    b.Component(MakeId(520, 1), "PAGEBENCH", 1, 520);
    b.Class(kPageClass, "Sheet", {Meta::kComponentObject}, {});
    b.AddClassAttributes(Meta::kComponentObject, {JuxId_itemdefinitions});
    b.Role(kViewers, "viewers");
    b.Object(kEnvironment, Meta::kUserEnvironment, "env");
    b.User(kUser, "viewer", {kViewers}, kEnvironment);
    b.Grant(MakeId(520, 21), {kViewers}, {kPageClass}, {JuxId_AccessViewEntry, Meta::kRightRead});
    b.Object(kView, JuxId_ApplicationForm, "view");
    for (int n = 0; n < kPages; ++n) b.Object(kFirstPage + n, kPageClass);
    if (!setup.Commit("committing the view and its user", b)) return setup;

    ModelBuilder values;
    values.SetEntry("values");
    CJuxValueArray pages;
    for (int n = 0; n < kPages; ++n) {
      DropResult("appending to pages", pages.Append(Object(kFirstPage + n)));
      values.Set(kFirstPage + n, JuxId_itemdefinitions, ItemDefinitions(n));
    }
    values.Set(kView, JuxId_viewpages, pages);
    setup.Commit("committing the view's pages", values) &&
        setup.Step("signing in", CJuxRuntime::Login(Object(kUser)));
    return setup;
  }();
  return kSetup;
}

// An "xhr=1" request on the view, its view taken from the view cache; after
// Prepared. A failed step ends the benchmark.
struct PageRequest {
  explicit PageRequest(benchmark::State& state) : state(state) {
    request.control->SetResponseKind(CZIRKControl::kXhrRequest);
    request.context.view = Object(kView);
    request.context.variables = CJuxRuntime::CreateDictionary();
    // The page's state part saves the request's parameters.
    request.context.parameters = CJuxRuntime::CreateDictionary();
    // The page binds its context on the controls' site, so that the page
    // control writes into this request.
    DropResult("getting the engine view service",
               GetEngineViewService(&request.context.engine_service));
    if (BenchSetup::Passes(state, "looking the view up",
                           cache->GetAppView(request.context, Object(kView), "", nullptr, &view))) {
      view->options |= kAllPagesAtOnce;
    }
  }

  // Whether the view was found.
  bool Ready() const { return view != nullptr; }

  // The page, written anew into the emptied answer; the answer's text, or
  // nothing when the page failed, which ends the benchmark.
  std::optional<std::string_view> Generate() {
    const CZIRKControl::BufferAccess buffer = request.adapter.GetStrBuffer();
    buffer->Reset();
    // As in a request of its own, the index path starts empty.
    request.context.index_count = 0;
    if (!BenchSetup::Passes(state, "writing the page",
                            GenerateAppViewPage(*view, request.context))) {
      return std::nullopt;
    }
    return buffer->View();
  }

  benchmark::State& state;
  EngineViewRequest request;
  EngineCacheRef<CacheAppViews> cache = GetCacheAppViews();
  CacheAppViewGuard* view = nullptr;
};

// The page document of recorded calls, as the recording page control writes
// it, with RapidJSON's Writer.
class RapidJsonPage {
 public:
  RapidJsonPage(std::vector<RecordedCall> calls, std::vector<std::string> states)
      : calls_(std::move(calls)), states_(std::move(states)) {}

  std::string_view Write() {
    text_.Clear();
    rapidjson::Writer<rapidjson::StringBuffer> writer(text_);
    writer.StartObject();
    for (std::size_t i = 0; i < states_.size(); ++i) {
      if (states_[i].empty()) continue;
      const std::string key = "p$state" + std::to_string(i + 1);
      writer.Key(key.c_str());
      writer.String(states_[i].c_str());
    }
    writer.Key("rec$call");
    writer.StartArray();
    for (const RecordedCall& call : calls_) {
      writer.StartObject();
      writer.Key("rec$control");
      writer.String(call.control.c_str());
      writer.Key("rec$op");
      writer.String(call.operation.c_str());
      if (!call.arguments.empty()) {
        writer.Key("rec$arg");
        writer.StartArray();
        for (const std::string& argument : call.arguments) {
          writer.String(argument.c_str(), static_cast<rapidjson::SizeType>(argument.size()));
        }
        writer.EndArray();
      }
      writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return {text_.GetString(), text_.GetSize()};
  }

 private:
  std::vector<RecordedCall> calls_;
  std::vector<std::string> states_;
  rapidjson::StringBuffer text_;
};

// The calls that make a control: it has no site to write them to yet.
bool IsBeforeSite(const RecordedCall& call) {
  return call.operation == "InitializeEx" || call.operation == "SetSite";
}

// The calls of one page, from EnterDocument to LeaveDocument, and the state
// texts LeaveDocument got.
RapidJsonPage RecordedPage(const RecordingControls& controls) {
  std::vector<RecordedCall> page;
  std::vector<std::string> states(5);
  bool open = false;
  for (RecordedCall& call : controls.Calls()) {
    if (call.operation == "EnterDocument") open = true;
    if (!open || IsBeforeSite(call)) continue;
    if (call.operation == "LeaveDocument") {
      const bool fifth = !call.arguments[7].empty();
      states = {call.arguments[3], call.arguments[4], fifth ? "" : call.arguments[5],
                fifth ? "" : call.arguments[6], call.arguments[7]};
    }
    page.push_back(std::move(call));
  }
  return RapidJsonPage(std::move(page), std::move(states));
}

void BM_PagePipeline(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  PageRequest page(state);
  if (!page.Ready()) return;
  RecordingControls controls;
  controls.Clear();
  const std::optional<std::string_view> first = page.Generate();
  if (!first) return;
  if (*first != RecordedPage(controls).Write()) {
    state.SkipWithError("the two documents differ");
    return;
  }
  // The pages measured are written as the first, but nothing reads their
  // record: the controls keep none.
  controls.SetKnobs("write;unrecorded");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string_view> written = page.Generate();
    if (!written) break;
    bytes = written->size();
  }
  controls.SetKnobs("write");
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_PagePipeline);

void BM_RapidJsonPage(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  PageRequest page(state);
  if (!page.Ready()) return;
  RecordingControls controls;
  controls.Clear();
  if (!page.Generate()) return;
  RapidJsonPage document = RecordedPage(controls);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = document.Write().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RapidJsonPage);

}  // namespace
