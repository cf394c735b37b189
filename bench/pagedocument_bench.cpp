// LeaveDocument of a page of 2,000 elements, as JSON page data (request
// mode 2) and inside the hidden frame (mode 3, every "<" of the data
// escaped), beside RapidJSON's Writer writing the same document. Targets:
// mode 3 within 1.1 times mode 2, mode 2 within 2 times RapidJSON.
#include "benchsetup.h"
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/droppedresult.h"
#include "h/strbuffer.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "pages/xmlpage.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace {

constexpr int kElements = 2000;

// The models; once.
const BenchSetup& Prepared() {
  static const BenchSetup kLoaded = [] {
    BenchSetup setup;
    setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"});
    return setup;
  }();
  return kLoaded;
}

// The texts of the page's elements: some hold markup, as stored texts may.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> kTexts = [] {
    std::vector<std::string> texts;
    for (int i = 0; i < kElements; ++i) {
      texts.push_back("Order line " + std::to_string(i) + (i % 10 == 0 ? " <b>due</b>" : ""));
    }
    return texts;
  }();
  return kTexts;
}

class PageRun {
 public:
  explicit PageRun(std::int32_t mode) {
    site_->request_kind = mode;
    DropResult("siting the page", page_->SetSite(site_->GetUnknown()));
    DropResult("taking the output buffer", site_->output->GetBuffer(&buffer_));
  }

  // One page: opened, filled and closed; the bytes written.
  std::size_t Write() {
    const JuxLib::CJuxValueArray none;
    const JuxLib::CJuxValue blank;
    DropResult("entering the document",
               page_->EnterDocument(1, 0, "", "", 2, 0, 0, "Orders", "Open orders", "../app",
                                    "3_0_1", "3_0_2", 0, &blank, &none, &none, &none, &blank,
                                    &blank, "", 0, 0, 0, nullptr, 1, 0));
    const std::vector<std::string>& texts = Texts();
    for (int i = 0; i < kElements; ++i) {
      DropResult("writing page data",
                 page_->WritePageData(ElementValue::Text(texts[i].c_str()), ElementValue::Int32(i),
                                      ElementValue::Text("line")));
      DropResult("closing page data", CmGen::CloseSchemaElement(*page_.Get()));
    }
    DropResult("leaving the document", page_->LeaveDocument(1, "../app", nullptr, "k1", "k2", "k3",
                                                            "", "", "3_0_12", "order", nullptr));
    const std::size_t written = buffer_->GetLength();
    buffer_->Reset();
    return written;
  }

 private:
  ComPtr<ComObject<knav_testing::RecordingSite>> site_ =
      ComObject<knav_testing::RecordingSite>::Create();
  ComPtr<ComObject<CXMLPage>> page_ = ComObject<CXMLPage>::Create();
  StrBuffer* buffer_ = nullptr;
};

void RunMode(benchmark::State& state, std::int32_t mode) {
  if (!Prepared().Ready(state)) return;
  PageRun run(mode);
  std::size_t bytes = 0;
  for (auto _ : state) bytes += run.Write();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_LeaveDocumentJson(benchmark::State& state) { RunMode(state, 2); }
void BM_LeaveDocumentHiddenFrame(benchmark::State& state) { RunMode(state, 3); }

void BM_RapidJsonWriter(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t bytes = 0;
  for (auto _ : state) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    for (const char* key : {"p$caption", "p$description", "p$uribase", "p$state1", "p$state2"}) {
      writer.Key(key);
      writer.String("Orders");
    }
    writer.Key("p$pageData");
    writer.StartArray();
    for (int i = 0; i < kElements; ++i) {
      writer.StartObject();
      writer.Key("p$pagenumber");
      writer.Int(i);
      writer.Key("p$name");
      writer.String("line");
      writer.Key("p$text");
      writer.String(texts[i].c_str(), static_cast<rapidjson::SizeType>(texts[i].size()));
      writer.EndObject();
    }
    writer.EndArray();
    writer.Key("p$docBody");
    writer.StartObject();
    writer.Key("p$focusid");
    writer.String("3_0_12");
    writer.EndObject();
    writer.EndObject();
    bytes += text.GetSize();
    benchmark::DoNotOptimize(text.GetString());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_LeaveDocumentJson);
BENCHMARK(BM_LeaveDocumentHiddenFrame);
BENCHMARK(BM_RapidJsonWriter);

}  // namespace
