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

    WrkLoad::ReportBesideBare(state, kRounds, bare.Url(), *base + kDocEditQuery,
                              first->body.size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DocEditBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
