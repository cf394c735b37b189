// A list of 1,000 rows written by the list view control, created by its
// ProgID on a site over a real element stack, through IListViewWriter in
// the engine's order (the frame, the body, per row its data with the key
// and state display of the row's object and five text cells) and
// serialised as JSON page data, beside RapidJSON's Writer writing the same
// document (checked equal once). Target: the control within 3 times
// RapidJSON.
#include "benchsetup.h"
#include "com/bstr.h"
#include "com/cocreate.h"
#include "com/comobject.h"
#include "controlslibrary.h"
#include "documentwrites.h"
#include "framework/testdata/recordingsite.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr int kCells = 5;
constexpr JuxLib::ObjectId kDocumentClass = JuxLib::MakeId(650, 1);
constexpr JuxLib::ObjectId kDocuments = JuxLib::MakeId(650, 2);  // the list's attribute
constexpr JuxLib::ObjectId kFolder = JuxLib::MakeId(650, 3);     // the rows' owner
constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(650, 4);
constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(650, 5);
constexpr std::uint32_t kFirstDocument = 1000;

JuxLib::ObjectId DocumentId(int row) { return JuxLib::MakeId(650, kFirstDocument + row); }

// The rows' objects and texts, read once.
struct Fixture {
  std::vector<JuxLib::CJuxValue> objects;
  std::vector<std::string> keys;  // identifications
  std::vector<std::array<std::string, kCells>> cells;
  JuxLib::CJuxValue folder;
};

// The engine's model, 1,000 documents in the states 1 ("Open") and 2
// ("Locked") in turn, and a user who sees state names.
const BenchSetup& Prepared() {
  static const BenchSetup kLoaded = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("listview");
    b.Class(kDocumentClass, "Document", {Meta::kComponentObject},
            {JuxId_objstatenumber, JuxId_objfonteffect});
    for (int row = 0; row < kRows; ++row) {
      b.Object(DocumentId(row), kDocumentClass, "document" + std::to_string(row));
      b.Set(DocumentId(row), JuxId_objstatenumber, JuxLib::CJuxInteger::FromInt64(1 + row % 2));
    }
    b.Attribute(kDocuments, "documents", Meta::kObjectAttribute);
    b.Object(kFolder, Meta::kComponentObject, "folder");
    b.AddClassAttributes(Meta::kUserEnvironment, {JuxId_envstatenames});
    b.Object(kEnvironment, Meta::kUserEnvironment);
    b.Set(kEnvironment, JuxId_envstatenames, JuxLib::CJuxBoolean::FromBool(true));
    b.User(kUser, "reader", {}, kEnvironment);
    setup.Commit("committing the documents", b) &&
        setup.Step("signing in",
                   JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kUser)));
    return setup;
  }();
  return kLoaded;
}

const Fixture& Rows() {
  static const Fixture kFixture = [] {
    Fixture fixture;
    fixture.folder = JuxLib::Store::Get().MakeObject(kFolder);
    for (int row = 0; row < kRows; ++row) {
      const JuxLib::CJuxObject object = JuxLib::Store::Get().MakeObject(DocumentId(row));
      fixture.objects.emplace_back(object);
      fixture.keys.emplace_back(JuxLib::CJuxString::GetChars(object.GetIdentification()));
      std::array<std::string, kCells> texts;
      for (int cell = 0; cell < kCells; ++cell) {
        texts[cell] = "Document " + std::to_string(row) + " field " + std::to_string(cell) +
                      (cell == 4 ? " <draft>" : "");
      }
      fixture.cells.push_back(std::move(texts));
    }
    return fixture;
  }();
  return kFixture;
}

class ListViewPage {
 public:
  // The control made by ProgID and sited; false when it cannot be.
  bool Create() {
    CLSID clsid = GUID_NULL;
    if (FAILED(CLSIDFromProgID(Utf8ToUtf16("RIDUZI.XMLListView").c_str(), &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IListViewWriter::kIid,
                                list_.PutVoid()))) {
      return false;
    }
    ComPtr<IControl> control;
    if (FAILED(list_.As(&control))) return false;
    const JuxLib::CJuxValue attribute = JuxLib::Store::Get().MakeObject(kDocuments);
    const JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    site_->flags = 1;  // a flag word of 0 is asked again
    site_->offer_parent_value = true;
    return SUCCEEDED(control->InitializeEx(&attribute, nullptr, "RIDUZI.XMLListView", "documents",
                                           &parameters, 0)) &&
           SUCCEEDED(control->SetSite(site_->GetUnknown()));
  }

  // One list as JSON page data.
  std::string Write() {
    const Fixture& rows = Rows();
    IListViewWriter& w = *list_.Get();
    HRESULT hr = w.BeginList(0, 0, 0, "p_list", "", kRows, kRows, 0, 0, 0, 0, 0, 0);
    if (SUCCEEDED(hr)) hr = w.BeginListBody();
    for (int row = 0; row < kRows && SUCCEEDED(hr); ++row) {
      hr = w.BeginListData(row, &rows.objects[row], nullptr, nullptr, 0, nullptr, &rows.folder);
      for (int cell = 0; cell < kCells && SUCCEEDED(hr); ++cell) {
        hr = w.BeginDataEntry(-1, nullptr, cell == 0 ? 1 : 0);
        if (SUCCEEDED(hr)) hr = w.EndDataEntry(rows.cells[row][cell].c_str());
      }
      if (SUCCEEDED(hr)) hr = w.EndListData();
    }
    if (SUCCEEDED(hr)) hr = w.EndListBody();
    if (SUCCEEDED(hr)) hr = w.EndList(0, 0, nullptr);
    DropResult("writing the list", hr);
    return site_->Json();
  }

 private:
  ComPtr<ComObject<knav_testing::RecordingSite>> site_ =
      ComObject<knav_testing::RecordingSite>::Create();
  ComPtr<IListViewWriter> list_;
};

// The same document: List's attributes, then its body's rows, booleans as
// 0 and 1, each cell's text under "_".
std::string RapidJsonList() {
  const Fixture& rows = Rows();
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  const auto number = [&](const char* key, int value) {
    writer.Key(key);
    writer.Int(value);
  };
  const auto string = [&](const char* key, const char* value) {
    writer.Key(key);
    writer.String(value);
  };
  writer.StartObject();
  number("l$selectiontype", 0);
  string("l$ovtargs", "0;0;64");
  number("l$thumbwidth", 512);
  number("l$thumbheight", 256);
  string("l$view", "JUX.1.650.1.2");  // the list's attribute, kDocuments
  number("l$thumbsize", 0);
  string("l$name", "documents");
  for (const char* key : {"l$groupcount", "l$flags", "l$behavior"}) number(key, 0);
  string("l$id", "p_list");
  writer.Key("l$listBody");
  writer.StartArray();
  writer.StartObject();
  writer.Key("l$listData");
  writer.StartArray();
  for (int row = 0; row < kRows; ++row) {
    writer.StartObject();
    number("l$fonteffect", 0);
    number("l$idx", row);
    writer.Key("l$key");
    writer.String(rows.keys[row].c_str(), static_cast<rapidjson::SizeType>(rows.keys[row].size()));
    number("l$displayeffect", 1 + row % 2);
    writer.Key("l$displayeffectname");
    writer.String(row % 2 == 0 ? "Open" : "Locked");
    number("l$cardstyle", 0);
    number("l$isencrypted", 0);
    writer.Key("l$dataEntry");
    writer.StartArray();
    for (int cell = 0; cell < kCells; ++cell) {
      const std::string& value = rows.cells[row][cell];
      writer.StartObject();
      if (cell == 0) number("l$isfirstattr", 1);
      writer.Key("_");
      writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
      writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  writer.EndArray();
  writer.EndObject();
  return text.GetString();
}

void BM_ListViewRows(benchmark::State& state) {
  if (!RegisterControlsLibrary().Ready(state) || !Prepared().Ready(state)) return;
  ListViewPage page;
  if (!page.Create()) {
    state.SkipWithError("creating the list view by its ProgID: not created");
    return;
  }
  TimeCheckedDocumentWrites(
      state, [&] { return page.Write(); }, RapidJsonList(), 600);
}

void BM_RapidJsonListRows(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  TimeDocumentWrites(state, RapidJsonList);
}

BENCHMARK(BM_ListViewRows);
BENCHMARK(BM_RapidJsonListRows);

}  // namespace
