// The demo's document list `library` asked for its page data ("xhr=1"), on a
// copy of the demo model written at start: the folder `reports` holds 1,000
// documents, the view shows only their list (title, created, author, state)
// and the web configuration shows 50 rows a page. anna's stored sort
// (title:DOWN) puts the documents 1000 to 951 on the first page; every one
// of those rows is checked in the answer before anything is timed.
//
// BM_DocumentListBesideBareHandler: requests per second of ovthost
// (demo.conf, signed in as anna by loopback-user) beside a bare
// libmicrohttpd handler in this program answering the same body; wrk loads
// both with the same settings in the same run, rounds alternating. The
// counters are the medians of the rounds; "ratio" is ovthost's median over
// the bare handler's (the target is at least 1/50).
//
// BM_DocumentListInProcess: the time of one such page in this process, the
// kernel booted as ovthost boots it and the request handed to its handler
// as ovthost hands it, without HTTP.
//
// BM_DocumentListInProcessOnServerThreads: the same on ovthost's number of
// threads at once.
#include "benchsetup.h"
#include "demohostload.h"
#include "demoviewfields.h"
#include "host/authenticator.h"
#include "host/hostrequest.h"
#include "host/kernelboot.h"
#include "host/kernelhandler.h"
#include "host/testing/loopbackget.h"
#include "wrkload.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

constexpr int kDocuments = 1000;
constexpr int kRowsPerPage = 50;
constexpr const char* kLibraryArguments = "xhr=1&ax=JUX.1.2000.1.180";
constexpr const char* kLibraryView = "JUX.1.2000.1.182";
constexpr const char* kReportsFolder = "JUX.1.2000.1.400";
constexpr const char* kWebConfiguration = "JUX.1.1001.1.32597";
constexpr const char* kRowsPerPageSetting = "JUX.1.1001.1.116828";
// The view's properties, with the items each names.
constexpr const char* kPropertiesAttribute = "JUX.1.1001.1.32437";
constexpr const char* kPropertyItems = "JUX.1.1001.1.32423";
constexpr const char* kPropertyItemName = "JUX.1.1001.1.32416";
constexpr const char* kListItem = "items";
// The copy's documents take addresses no model file uses.
constexpr int kFirstDocumentNumber = 10001;

// What one document holds, and what its row shows of it.
struct Document {
  std::string address, title, created, created_shown, author, author_shown, state, state_shown;
};

Document MakeDocument(int number) {
  using namespace std::chrono;
  const year_month_day day{sys_days{2000y / January / 1} + days{number}};
  const int hour = 8 + number % 10;
  const auto y = static_cast<int>(day.year());
  const auto m = static_cast<unsigned>(day.month());
  const auto d = static_cast<unsigned>(day.day());
  char created[32];
  char shown[32];
  std::snprintf(created, sizeof created, "%04d-%02u-%02uT%02d:00:00", y, m, d, hour);
  std::snprintf(shown, sizeof shown, "%02u.%02u.%04d %02d:00:00", d, m, y, hour);
  const bool by_anna = number % 2 == 1;
  const bool final_state = number % 3 == 0;
  char title[32];
  std::snprintf(title, sizeof title, "Listed report %04d", number);
  return {"JUX.1.2000.1." + std::to_string(kFirstDocumentNumber + number - 1),
          title,
          created,
          shown,
          by_anna ? "OVTDEMO:anna" : "OVTDEMO:bob",
          by_anna ? "Anna Berg" : "Bob Stein",
          final_state ? "FINAL" : "DRAFT",
          final_state ? "Final" : "Draft"};
}

template <class Drop>
void EraseIf(json& array, Drop drop) {
  array.erase(std::remove_if(array.begin(), array.end(), drop), array.end());
}

// The view keeps only the list: its other items go, and so do the
// properties' mentions of them; a property that names no item is the
// view's own and stays.
void KeepOnlyTheList(json& view) {
  EraseIf(view["values"][DemoViewFields::kItems],
          [](const json& item) { return item[DemoViewFields::kItemName] != kListItem; });
  json& properties = view["values"][kPropertiesAttribute];
  for (json& property : properties) {
    if (!property.contains(kPropertyItems)) continue;
    EraseIf(property[kPropertyItems],
            [](const json& named) { return named[kPropertyItemName] != kListItem; });
  }
  EraseIf(properties, [](const json& property) {
    return property.contains(kPropertyItems) && property[kPropertyItems].empty();
  });
}

// The demo model with the list's documents in `reports` and 50 rows a page;
// its text.
std::string ListModel() {
  std::ifstream in(OVT_SOURCE_DIR "/model/demo.json");
  json model = json::parse(in);
  json listed = json::array();
  json documents = json::array();
  for (int number = 1; number <= kDocuments; ++number) {
    const Document document = MakeDocument(number);
    listed.push_back(document.address);
    documents.push_back({{"address", document.address},
                         {"class", "OVTDEMO:Document"},
                         {"name", "listedreport" + std::to_string(number)},
                         {"values",
                          {{"OVTDEMO:title", document.title},
                           {"OVTDEMO:created", document.created},
                           {"OVTDEMO:author", document.author},
                           {"OVTDEMO:state", document.state}}}});
  }
  for (json& object : model["objects"]) {
    if (object["address"] == kLibraryView) KeepOnlyTheList(object);
    if (object["address"] == kReportsFolder) object["values"]["OVTDEMO:items"] = listed;
  }
  for (json& document : documents) model["objects"].push_back(std::move(document));
  for (json& setting : model["settings"]) {
    if (setting["object"] == kWebConfiguration) {
      setting["values"][kRowsPerPageSetting] = kRowsPerPage;
    }
  }
  return model.dump();
}

// The first object under `value` that holds `key`, depth first.
const json* FindHolder(const json& value, const char* key) {
  if (value.is_object() && value.contains(key)) return &value;
  if (!value.is_structured()) return nullptr;
  for (const json& child : value) {
    if (const json* found = FindHolder(child, key)) return found;
  }
  return nullptr;
}

// Whether `row` shows `document` in its four cells.
bool ShowsDocument(const json& row, const Document& document, int index) {
  const json& cells = row.value("l$dataEntry", json::array());
  if (row.value("l$key", "") != document.address || row.value("l$idx", -1) != index ||
      cells.size() != 4) {
    return false;
  }
  const json author = cells[2].value("b$viewObject", json::array());
  return cells[0].value("_", "") == document.title &&
         cells[1].value("b$viewString", json::array()) == json::array({document.created_shown}) &&
         author.size() == 1 && author[0].value("_", "") == document.author_shown &&
         cells[3].value("b$viewString", json::array()) == json::array({document.state_shown});
}

// Whether `body` is the list's first page: 1,000 rows counted, and the 50
// last documents shown, the last first.
bool ShowsFirstPage(const std::string& body) {
  const json page = json::parse(body, nullptr, false);
  const json* navigation = FindHolder(page, "l$rowcount");
  const json* list = FindHolder(page, "l$listData");
  if (!navigation || !list || navigation->value("l$rowcount", 0) != kDocuments ||
      navigation->value("l$rowsperpage", 0) != kRowsPerPage) {
    return false;
  }
  const json& rows = (*list)["l$listData"];
  if (rows.size() != kRowsPerPage) return false;
  for (int at = 0; at < kRowsPerPage; ++at) {
    const int number = kDocuments - at;
    if (!ShowsDocument(rows[at], MakeDocument(number), number - 1)) return false;
  }
  return true;
}

void BM_DocumentListBesideBareHandler(benchmark::State& state) {
  const DemoHostLoad::ScratchFolder folder("documentlist");
  const std::filesystem::path model = folder.Path() / "documentlist.json";
  if (!DemoHostLoad::WriteDemoModelCopy(state, ListModel(), model)) return;
  DemoHostLoad::ReportBesideBare(state, folder,
                                 {.query = std::string("/ovt?") + kLibraryArguments,
                                  .model = model,
                                  .shows = ShowsFirstPage,
                                  .missing = "the list's first page is not answered"});
}
BENCHMARK(BM_DocumentListBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

// The kernel booted in this process on a model copy, once, its requests
// signed in as anna as demo.conf signs them in.
class InProcessHost {
 public:
  InProcessHost() {
    setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
    const std::filesystem::path model = folder_.Path() / "documentlist.json";
    std::string error;
    const HRESULT copied = JuxLib::WriteModelCopy(ListModel(), OVT_SOURCE_DIR "/model", model,
                                                  JuxLib::NamedFiles::kLinked, error);
    if (!steps_.Check("copying the model", SUCCEEDED(copied), error)) return;
    HostOptions options;
    options.model_dir = OVT_SOURCE_DIR "/model";
    options.model = model.string();
    options.server_dir = (folder_.Path() / "server").string();
    const HRESULT booted = BootKernel(options, &error);
    if (!steps_.Check("booting the kernel", SUCCEEDED(booted), error)) return;
    const bool prepared = authenticator_.Prepare(&error);
    steps_.Check("preparing the sign-in", prepared, error);
  }

  const BenchSetup& Steps() const { return steps_; }

  // The answer to the list's page; its body when it is 200.
  std::optional<std::string> Ask() {
    ComPtr<ComObject<HostRequest>> request = HostRequest::Create(LoopbackGet(kLibraryArguments));
    handler_.Handle(request.Get());
    HostResponse response = request->Finish();
    if (response.status != 200) return std::nullopt;
    return std::move(response.body);
  }

 private:
  DemoHostLoad::ScratchFolder folder_{"documentlist-inprocess"};
  BenchSetup steps_;
  Authenticator authenticator_{HostAuth::kLoopbackUser, "anna"};
  KernelHandler handler_{authenticator_};
};

InProcessHost& Host() {
  static InProcessHost host;
  return host;
}

void BM_DocumentListInProcess(benchmark::State& state) {
  InProcessHost& host = Host();
  if (!host.Steps().Ready(state)) return;
  const std::optional<std::string> first = host.Ask();
  if (!first || !ShowsFirstPage(*first)) {
    const std::string answer = first ? "answered " + first->substr(0, 600) : "failed";
    return state.SkipWithError(("asking for the list's first page: it " + answer).c_str());
  }
  for (auto _ : state) {
    if (!host.Ask()) {
      state.SkipWithError("asking for the list's page: not answered");
      break;
    }
  }
}
BENCHMARK(BM_DocumentListInProcess)->Unit(benchmark::kMillisecond);

// The same on as many threads as ovthost serves with: beside the single
// thread's figure, what the threads' pages share (CPU time per page and
// thread).
BENCHMARK(BM_DocumentListInProcess)
    ->Name("BM_DocumentListInProcessOnServerThreads")
    ->Threads(static_cast<int>(WrkLoad::Threads()))
    ->Unit(benchmark::kMillisecond);

}  // namespace
