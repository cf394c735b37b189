// The posted-values reader beside its floor, both from the same URL-encoded
// body of kFields text fields posted for one page.
//
// BM_ReadPostedView: the body loaded by a fresh request control, the "f"
// fields selected, the page's index read and every field's item prepared,
// its value loaded, read by its recording control (reading mode) and
// stored into the fixture object (posted/itemread.h). BM_ReadFloor: the
// same body loaded, the "f" fields selected, and per field a hash lookup of
// its attribute and one attribute write. Target: at most 4 times the floor.
#include "benchsetup.h"
#include "com/cocreate.h"
#include "com/comobject.h"
#include "generation/testing/recordingregistry.h"
#include "h/droppedresult.h"
#include "input/requestinput.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "posted/itemread.h"
#include "posted/postedindex.h"
#include "request/testing/postedform.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/inplace/postedfields.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/page.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace Meta = JuxLib::Meta;

constexpr int kFields = 200;
constexpr JuxLib::ObjectId kClass = JuxLib::MakeId(700, 1);
constexpr JuxLib::ObjectId kObject = JuxLib::MakeId(700, 2);
constexpr JuxLib::ObjectId kFirstAttribute = JuxLib::MakeId(700, 100);

JuxLib::CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// The recording controls in reading mode, the engine's model and a class of
// kFields text attributes with one object; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    if (std::getenv("OVT_BUILD_DIR") == nullptr) ::setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 1);
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
    ::setenv(kRecordingKnobsVariable, "unrecorded;read", 1);
    RecordingControls().SetKnobs("unrecorded;read");
    BenchSetup setup;
    if (!setup.Check("loading the recording controls", RecordingControls().Loaded(),
                     TestLibrary::InBuild(kRecordingControlsLibrary) + " does not load") ||
        !setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    JuxLib::ModelBuilder b;
    b.SetEntry("postedview");
    std::vector<JuxLib::ObjectId> attributes;
    for (int n = 0; n < kFields; ++n) {
      const JuxLib::ObjectId id = kFirstAttribute + n;
      b.Attribute(id, "text" + std::to_string(n), Meta::kStringAttribute, Meta::Sys(11));
      attributes.push_back(id);
    }
    b.Class(kClass, "PostedCard", {Meta::kComponentObject}, attributes);
    b.Object(kObject, kClass, "postedcard");
    setup.Commit("committing the posted card", b);
    return setup;
  }();
  return kSetup;
}

std::string Body() {
  std::string body = "p1=0";
  for (int n = 0; n < kFields; ++n) {
    body += "&f0_" + std::to_string(n) + "=posted+text+" + std::to_string(n);
  }
  return body;
}

// A fresh request over the body; its control parses the form on first use.
struct Request {
  explicit Request(const std::string& body) : host(PostedForm(body)) {
    control->AttachRequest(host.Get());
  }
  ComPtr<ComObject<HostRequest>> host;
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
};

// A page of kFields edited text items, each read by one recording control;
// after Prepared.
struct PostedPage {
  PostedPage() {
    context.object = Object(kObject);
    for (int n = 0; n < kFields; ++n) {
      auto* item = new Item(0, 0);
      item->active = true;
      item->edit = true;
      item->changeable = true;
      DropResult("a path", item->attribute_path.Append(Object(kFirstAttribute + n), true, 0));
      item->control_writer.state = 0;
      steps.Step("creating a field's control", CreateReader(item->control_writer));
      page.items.Append(item);
    }
  }
  static HRESULT CreateReader(VCControlWriter& container) {
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(u"RIDUZI.XMLBase", &clsid))) return E_FAIL;
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IEditValue::kIid,
                            container.edit_value.PutVoid());
  }

  // Reads the posted page; false when a step failed, which ends the
  // benchmark.
  bool Read(benchmark::State& state, CZIRKControl& control) {
    PostedFieldList fields;
    fields.offset = 1;
    PostedFieldList group;
    bool changed = false;
    if (!BenchSetup::Passes(state, "selecting the posted fields",
                            SelectPostedFields(&control.GetRequestInput(), fields))) {
      return false;
    }
    if (ReadPostedIndex(fields, group, true, true) != S_OK) {
      state.SkipWithError("reading the posted index: not read");
      return false;
    }
    return BenchSetup::Passes(state, "reading the page's items",
                              ReadPageItems(page, context, group, {}, changed));
  }

  BenchSetup steps;
  ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
  Page page;
};

void BM_ReadPostedView(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  PostedPage page;
  if (!page.steps.Ready(state)) return;
  const std::string body = Body();
  for (auto _ : state) {
    const Request request(body);
    if (!page.Read(state, *request.control.Get())) break;
  }
  if (page.context.read_errors.Count() != 0) state.SkipWithError("a field was not stored");
}
BENCHMARK(BM_ReadPostedView)->Unit(benchmark::kMicrosecond);

void BM_ReadFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  const std::string body = Body();
  std::unordered_map<std::string, JuxLib::CJuxObject> attributes;
  for (int n = 0; n < kFields; ++n) {
    attributes.emplace("f0_" + std::to_string(n), Object(kFirstAttribute + n));
  }
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxObject object = Object(kObject);
  for (auto _ : state) {
    const Request request(body);
    RequestInput& input = request.control->GetRequestInput();
    if (!BenchSetup::Passes(state, "loading the form", input.LoadForm())) break;
    FieldValueSelection selection;
    input.GetFormList().SelectFieldValues('f', selection);
    bool found_all = true;
    for (std::size_t i = 0; found_all && i < selection.names.size(); ++i) {
      const auto found = attributes.find(std::string(selection.names[i].View()));
      found_all = found != attributes.end();
      if (!found_all) break;
      DropResult(
          "the floor's write",
          object.SetAttributeValue(transaction, found->second,
                                   JuxLib::CJuxString::FromCStr(selection.values[i].GetChars())));
    }
    if (!found_all) {
      state.SkipWithError("selecting the fields: a field has no attribute");
      break;
    }
  }
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
