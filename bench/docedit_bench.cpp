// The demo's edit form `docedit` asked for its page data ("xhr=1").
//
// BM_DocEditBesideBareHandler: requests per second of ovthost (demo.conf,
// signed in as anna by loopback-user) on the view built from the form page
// `docform`'s layout, beside a bare libmicrohttpd handler in this program
// answering the same body; wrk loads both with the same settings in the same
// run, rounds alternating. The counters are the medians of the rounds;
// "ratio" is ovthost's median over the bare handler's (the target is at
// least 1/40).
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "wrkload.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr const char* kDocEditQuery = "/ovt?xhr=1&ax=JUX.1.2000.1.160";
// What the form shows of the document: its title, and a label of the layout.
constexpr const char* kTitle = "Welcome to the demo";
constexpr const char* kLabel = "Reminder";

void BM_DocEditBesideBareHandler(benchmark::State& state) {
  setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ovt-docedit-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    HostProcess host({"--config", OVT_SOURCE_DIR "/platform/host/demo.conf", "--port", "0",
                      "--threads", std::to_string(WrkLoad::Threads()), "--server-dir",
                      folder.string()});
    const std::optional<std::string> base = host.BaseUrl();
    const std::optional<FetchReply> first =
        base ? Fetch(*base + kDocEditQuery, {}) : std::optional<FetchReply>();
    if (!first || first->status != 200 || first->body.find(kTitle) == std::string::npos ||
        first->body.find(kLabel) == std::string::npos) {
      std::filesystem::remove_all(folder);
      return state.SkipWithError("the edit form is not answered");
    }
    WrkLoad::BareServer bare(first->body, "", kDocEditQuery);

    std::vector<double> engine_rates;
    std::vector<double> bare_rates;
    for (auto _ : state) {
      for (int round = 0; round < kRounds; ++round) {
        const std::optional<double> bare_rate = WrkLoad::WrkRate(bare.Url(), "Accept: */*");
        const std::optional<double> engine_rate =
            WrkLoad::WrkRate(*base + kDocEditQuery, "Accept: */*");
        if (!bare_rate || !engine_rate) break;
        bare_rates.push_back(*bare_rate);
        engine_rates.push_back(*engine_rate);
      }
    }
    if (engine_rates.size() == kRounds) {
      const double engine_median = WrkLoad::Median(engine_rates);
      const double bare_median = WrkLoad::Median(bare_rates);
      state.counters["ovthost_requests_per_s"] = engine_median;
      state.counters["bare_requests_per_s"] = bare_median;
      state.counters["ratio"] = engine_median / bare_median;
      state.counters["page_bytes"] = static_cast<double>(first->body.size());
    } else {
      state.SkipWithError("wrk failed");
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DocEditBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
