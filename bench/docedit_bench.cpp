// The demo's edit form `docedit` asked for its page data ("xhr=1").
//
// BM_DocEditBesideBareHandler: requests per second of ovthost (demo.conf,
// signed in as anna by loopback-user) on the view built from the form page
// `docform`'s layout, beside a bare libmicrohttpd handler in this program
// answering the same body; wrk loads both with the same settings in the same
// run, rounds alternating. The counters are the medians of the rounds;
// "ratio" is ovthost's median over the bare handler's (the target is at
// least 1/40).
#include "demohostload.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kDocEditQuery = "/ovt?xhr=1&ax=JUX.1.2000.1.160";
// What the form shows of the document: its title, and a label of the layout.
constexpr const char* kTitle = "Welcome to the demo";
constexpr const char* kLabel = "Reminder";

void BM_DocEditBesideBareHandler(benchmark::State& state) {
  const DemoHostLoad::ScratchFolder folder("docedit");
  DemoHostLoad::ReportBesideBare(state, folder,
                                 {.query = kDocEditQuery,
                                  .shows =
                                      [](const std::string& body) {
                                        return body.find(kTitle) != std::string::npos &&
                                               body.find(kLabel) != std::string::npos;
                                      },
                                  .missing = "the edit form is not answered"});
}
BENCHMARK(BM_DocEditBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
