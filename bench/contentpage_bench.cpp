// The demo's first page with 50 content controls, asked for its page data
// ("xhr=1").
//
// BM_ContentPageBesideBareHandler: requests per second of ovthost (demo.conf,
// signed in as anna by loopback-user) on a copy of the demo model whose front
// view shows the article through 50 items: static texts, static rules and
// raw texts in turn. Beside it a bare libmicrohttpd handler in this program
// answers the same body; wrk loads both with the same settings in the same
// run, rounds alternating. The counters are the medians of the rounds;
// "ratio" is ovthost's median over the bare handler's (the target is at
// least 1/30: about a millisecond of engine work per page).
#include "demohostload.h"
#include "demoviewfields.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kItems = 50;
constexpr const char* kFrontQuery = "/ovt?xhr=1&ax=JUX.1.2000.1.150";
constexpr const char* kFrontView = "JUX.1.2000.1.152";
// An item's attributes, and the attribute whose control lines choose its
// control.
constexpr const char* kItemAttributes = "JUX.1.1001.1.32313";
constexpr const char* kItemAttribute = "JUX.1.1001.1.32314";
// What each control shows once per item: the headline (static text), a rule
// (static rule) and the summary (raw text).
constexpr const char* kHeadline = "Welcome to the demo";
constexpr const char* kSummary = "This page comes from the engine";

struct Counts {
  int headlines = 0;
  int rules = 0;
  int summaries = 0;
};

// The demo model with `kItems` items in the front view in `model`; how many
// of each.
Counts ContentModel(std::string& text) {
  std::ifstream in(OVT_SOURCE_DIR "/model/demo.json");
  nlohmann::json model = nlohmann::json::parse(in);
  Counts counts;
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < kItems; ++i) {
    const char* attribute = "OVTDEMO:summary";
    if (i % 4 == 0) {
      attribute = "OVTDEMO:headline";
      ++counts.headlines;
    } else if (i % 4 == 2) {
      attribute = "OVTDEMO:divider";
      ++counts.rules;
    } else {
      ++counts.summaries;
    }
    items.push_back({{DemoViewFields::kItemName, "item" + std::to_string(i)},
                     {kItemAttributes, {{{kItemAttribute, attribute}}}}});
  }
  // The view shows its items on its first page.
  std::string first_page;
  for (const nlohmann::json& object : model["objects"]) {
    if (object["address"] == kFrontView) first_page = object["values"][DemoViewFields::kPages][0];
  }
  for (nlohmann::json& object : model["objects"]) {
    if (object["address"] == first_page) object["values"][DemoViewFields::kItems] = items;
  }
  text = model.dump();
  return counts;
}

int Occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// Whether `body` shows every item: each headline and summary once, and the
// rules.
bool ShowsEveryItem(const std::string& body, const Counts& counts) {
  return Occurrences(body, kHeadline) == counts.headlines &&
         Occurrences(body, kSummary) == counts.summaries &&
         Occurrences(body, "hRule") >= (counts.rules > 0 ? 1 : 0);
}

void BM_ContentPageBesideBareHandler(benchmark::State& state) {
  const DemoHostLoad::ScratchFolder folder("contentpage");
  const std::filesystem::path model = folder.Path() / "contentpage.json";
  std::string text;
  const Counts counts = ContentModel(text);
  if (!DemoHostLoad::WriteDemoModelCopy(state, text, model)) return;
  DemoHostLoad::ReportBesideBare(
      state, folder,
      {.query = kFrontQuery,
       .model = model,
       .shows = [&](const std::string& body) { return ShowsEveryItem(body, counts); },
       .missing = "the page of 50 controls is not answered"});
}
BENCHMARK(BM_ContentPageBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
