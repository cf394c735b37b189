// A page of 200 generic fields, text and number inputs in turn, written
// through EditValue onto a real element stack and serialised as JSON page
// data, beside RapidJSON's Writer writing the same document (checked equal
// once). Target: the fields within 3 times RapidJSON.
#include "benchsetup.h"
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "values/xmlbase.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace {

constexpr int kFields = 200;
constexpr JuxLib::ObjectId kText = JuxLib::MakeId(620, 1);
constexpr JuxLib::ObjectId kNumber = JuxLib::MakeId(620, 2);
constexpr std::int64_t kTextDigits = 80;
constexpr std::int64_t kNumberDigits = 10;

// The models and the two field attributes; once.
const BenchSetup& Prepared() {
  static const BenchSetup kLoaded = [] {
    BenchSetup setup;
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return setup;
    }
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("fieldpage");
    b.Attribute(kText, "text", Meta::kStringAttribute, Meta::kStringType);
    b.Attribute(kNumber, "number", Meta::kIntegerAttribute, Meta::kIntegerType);
    b.Set(kText, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(kTextDigits));
    b.Set(kNumber, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(kNumberDigits));
    b.Set(kNumber, JuxId_attrsigned, JuxLib::CJuxBoolean::FromBool(true));
    setup.Commit("committing the field attributes", b);
    return setup;
  }();
  return kLoaded;
}

struct FieldValues {
  std::vector<std::string> texts;
  std::vector<JuxLib::CJuxValue> values;  // a text, then a number, in turn
};

const FieldValues& Values() {
  static const FieldValues kValues = [] {
    FieldValues values;
    for (int i = 0; i < kFields; ++i) {
      const bool text = i % 2 == 0;
      values.texts.push_back(text ? "Order line " + std::to_string(i) + " <due>"
                                  : std::to_string(i * 1000 - 7));
      values.values.push_back(
          text ? JuxLib::CJuxValue(JuxLib::CJuxString::FromCStr(values.texts.back().c_str()))
               : JuxLib::CJuxValue(JuxLib::CJuxInteger::FromInt64(i * 1000 - 7)));
    }
    return values;
  }();
  return kValues;
}

class FieldPage {
 public:
  FieldPage() {
    site_->flags = 1;  // a flag word of 0 is asked again
    Bind(*text_.Get(), kText);
    Bind(*number_.Get(), kNumber);
  }

  // One page of fields as JSON page data.
  std::string Write() {
    const FieldValues& values = Values();
    DropResult("opening the page", site_->output->WriteOptionList());
    for (int i = 0; i < kFields; ++i) {
      CXMLBase& field = i % 2 == 0 ? *text_.Get() : *number_.Get();
      DropResult("writing a field", field.EditValue(&values.values[i], "3_0_1"));
    }
    DropResult("closing the page", CmGen::CloseSchemaElement(*site_->output.Get()));
    return site_->Json();
  }

 private:
  void Bind(CXMLBase& field, JuxLib::ObjectId definition) {
    DropResult("siting a field", field.SetSite(site_->GetUnknown()));
    const JuxLib::CJuxValue attribute = JuxLib::Store::Get().MakeObject(definition);
    DropResult("binding a field", field.BindAttribute(&attribute, "field", 0));
    field.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  }

  ComPtr<ComObject<knav_testing::RecordingSite>> site_ =
      ComObject<knav_testing::RecordingSite>::Create();
  ComPtr<ComObject<CXMLBase>> text_ = ComObject<CXMLBase>::Create();
  ComPtr<ComObject<CXMLBase>> number_ = ComObject<CXMLBase>::Create();
};

// The same document: the inputs of each element name in one list, in the
// order the names first appear.
std::string RapidJsonPage() {
  const FieldValues& values = Values();
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  for (int kind = 0; kind < 2; ++kind) {
    const std::int64_t width = kind == 0 ? kTextDigits : kNumberDigits + 1;
    writer.Key(kind == 0 ? "b$editString" : "b$editNumber");
    writer.StartArray();
    for (int i = kind; i < kFields; i += 2) {
      writer.StartObject();
      writer.Key("b$maxlength");
      writer.Int64(width);
      writer.Key("b$size");
      writer.Int64(kind == 0 ? 70 : width);
      writer.Key("_");
      writer.String(values.texts[i].c_str(),
                    static_cast<rapidjson::SizeType>(values.texts[i].size()));
      writer.EndObject();
    }
    writer.EndArray();
  }
  writer.EndObject();
  return text.GetString();
}

void BM_FieldPage(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  FieldPage page;
  const std::string first = page.Write();
  if (first != RapidJsonPage()) {
    state.SkipWithError(("the pages differ: " + first).c_str());
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes += page.Write().size();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_RapidJsonFieldPage(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string page = RapidJsonPage();
    bytes += page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_FieldPage);
BENCHMARK(BM_RapidJsonFieldPage);

}  // namespace
