// An object pick of 500 options written through EditValue onto a real
// element stack and serialised as JSON page data, beside RapidJSON's Writer
// writing the same document (checked equal once). Target: the pick within
// 3 times RapidJSON.
#include "com/comobject.h"
#include "documentwrites.h"
#include "framework/testdata/recordingsite.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "references/xmlpick.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace {

constexpr int kOptions = 500;
constexpr int kChosen = 5;  // every hundredth option is in the value
constexpr JuxLib::ObjectId kPeople = JuxLib::MakeId(621, 1);
constexpr JuxLib::ObjectId kPerson = JuxLib::MakeId(621, 2);
constexpr std::uint32_t kFirstPerson = 100;

std::string Address(int i) {
  return "JUX.1.621.1." + std::to_string(kFirstPerson + static_cast<std::uint32_t>(i));
}
std::string Name(int i) {
  return "Person " + std::to_string(i) + " <" + std::to_string(i % 7) + ">";
}
bool IsChosen(int i) { return i % (kOptions / kChosen) == 0; }

bool LoadModel() {
  static const bool kLoaded = [] {
    std::string error;
    if (FAILED(JuxLib::LoadModelFile(OVT_MODEL_DIR "/meta.json", error)) ||
        FAILED(JuxLib::LoadModelFile(OVT_MODEL_DIR "/ovtzirk.json", error))) {
      return false;
    }
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("pickbench");
    b.Class(kPerson, "Person", {Meta::kComponentObject}, {});
    b.Attribute(kPeople, "people", Meta::kObjectAttribute, kPerson, true);
    b.Set(kPeople, JuxId_multiplechoice, JuxLib::CJuxBoolean::FromBool(true));
    for (int i = 0; i < kOptions; ++i) {
      const JuxLib::ObjectId id = JuxLib::MakeId(621, kFirstPerson + static_cast<std::uint32_t>(i));
      b.Object(id, kPerson);
      b.Names(JuxLib::ObjectKey{id, 0}, {{Meta::Sys(9), Name(i)}});
    }
    return b.Commit();
  }();
  return kLoaded;
}

class PickPage {
 public:
  PickPage() {
    site_->flags = 1;  // a flag word of 0 is asked again
    JuxLib::CJuxValueArray offered;
    JuxLib::CJuxValueArray chosen;
    for (int i = 0; i < kOptions; ++i) {
      const JuxLib::CJuxObject person = JuxLib::Store::Get().MakeObject(
          JuxLib::MakeId(621, kFirstPerson + static_cast<std::uint32_t>(i)));
      DropResult("offering a person", offered.Append(person));
      if (IsChosen(i)) DropResult("choosing a person", chosen.Append(person));
    }
    site_->value_hint = JuxLib::CJuxValueArray::FromObjects(offered.GetData(), offered.GetCount());
    value_ = JuxLib::CJuxValueArray::FromObjects(chosen.GetData(), chosen.GetCount());
    DropResult("siting the pick", pick_->SetSite(site_->GetUnknown()));
    const JuxLib::CJuxValue attribute = JuxLib::Store::Get().MakeObject(kPeople);
    DropResult("binding the pick", pick_->BindAttribute(&attribute, "people", 0));
    pick_->control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  }

  std::string Write() {
    DropResult("writing the pick", pick_->EditValue(&value_, "3_0_1"));
    return site_->Json();
  }

 private:
  ComPtr<ComObject<knav_testing::RecordingSite>> site_ =
      ComObject<knav_testing::RecordingSite>::Create();
  ComPtr<ComObject<CXMLPick>> pick_ = ComObject<CXMLPick>::Create();
  JuxLib::CJuxValue value_;
};

// The same document.
std::string RapidJsonPick() {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  // The pick is the document's only element: its attributes are the root's.
  writer.StartObject();
  writer.Key("pi$selectall");
  writer.Int(0);
  writer.Key("pi$columns");
  writer.Int(1);
  writer.Key("pi$inptype");
  writer.String("checkbox");
  writer.Key("pi$valuetype");
  writer.Int(2);
  writer.Key("pi$isedit");
  writer.Int(1);
  writer.Key("pi$singleselect");
  writer.Int(0);
  writer.Key("pi$pickOption");
  writer.StartArray();
  for (int i = 0; i < kOptions; ++i) {
    const std::string address = Address(i);
    writer.StartObject();
    writer.Key("pi$value");
    writer.String(address.c_str());
    if (IsChosen(i)) {
      writer.Key("pi$checked");
      writer.Int(1);
    }
    writer.Key("pi$ovtarg");
    writer.String((address + ";;;;;;;0;64").c_str());
    writer.Key("_");
    writer.String(Name(i).c_str());
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return text.GetString();
}

void BM_ObjectPick(benchmark::State& state) {
  if (!LoadModel()) {
    state.SkipWithError("model");
    return;
  }
  PickPage page;
  TimeCheckedDocumentWrites(
      state, [&] { return page.Write(); }, RapidJsonPick(), 400);
}

void BM_RapidJsonPick(benchmark::State& state) { TimeDocumentWrites(state, RapidJsonPick); }

BENCHMARK(BM_ObjectPick);
BENCHMARK(BM_RapidJsonPick);

}  // namespace
