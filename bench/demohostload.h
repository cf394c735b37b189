// ovthost on the demo configuration loaded by wrk beside the bare handler:
// a scratch folder for its server files and model copies, and the page it
// answers checked before the load. Programs define OVT_BUILD_DIR and
// OVT_SOURCE_DIR.
#pragma once

#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "juxlib/modelcopy.h"
#include "wrkload.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace DemoHostLoad {

// A fresh folder under the temp directory, removed with its holder.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("ovt-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code left_behind;  // a folder left in /tmp harms no figure
    std::filesystem::remove_all(path_, left_behind);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes `model`, a changed demo model, to `path` with the demo's files it
// names linked beside it; false, the benchmark ended, when it cannot.
inline bool WriteDemoModelCopy(benchmark::State& state, const std::string& model,
                               const std::filesystem::path& path) {
  std::string error;
  const HRESULT written = JuxLib::WriteModelCopy(model, OVT_SOURCE_DIR "/model", path,
                                                 JuxLib::NamedFiles::kLinked, error);
  if (FAILED(written)) state.SkipWithError(("copying the model: " + error).c_str());
  return SUCCEEDED(written);
}

// The page ovthost is loaded on, and what its first answer must show.
struct DemoPage {
  std::string query;            // "/ovt?..."
  std::filesystem::path model;  // in place of the demo's; empty: the demo's own
  std::function<bool(const std::string& body)> shows;
  const char* missing;  // the step named when the page is not answered so
};

// Starts ovthost (demo.conf: every request of this machine signed in as
// anna by loopback-user) on `folder`, asks `page` once and, when the answer
// is 200 and shows what it must, loads it and a bare handler answering the
// same body in alternating rounds (WrkLoad::ReportBesideBare).
inline void ReportBesideBare(benchmark::State& state, const ScratchFolder& folder,
                             const DemoPage& page) {
  setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
  std::vector<std::string> args = {"--config",     OVT_SOURCE_DIR "/platform/host/demo.conf",
                                   "--port",       "0",
                                   "--threads",    std::to_string(WrkLoad::Threads()),
                                   "--server-dir", folder.Path().string()};
  if (!page.model.empty()) args.insert(args.end(), {"--model", page.model.string()});
  HostProcess host(args);
  const std::optional<std::string> base = host.BaseUrl();
  if (!base) return state.SkipWithError("starting ovthost: no ready line (its error is above)");
  const std::optional<FetchReply> first = Fetch(*base + page.query, {});
  if (!first || first->status != 200 || !page.shows(first->body)) {
    const std::string answer =
        first ? std::to_string(first->status) + " " + first->body.substr(0, 600) : "nothing";
    return state.SkipWithError(
        (std::string(page.missing) + ": ovthost answered " + answer).c_str());
  }
  WrkLoad::BareServer bare(first->body, "", page.query);
  WrkLoad::ReportBesideBare(state, {*base + page.query, "Accept: */*", "ovthost_requests_per_s"},
                            {bare.Url(), "Accept: */*", "bare_requests_per_s"});
  state.counters["page_bytes"] = static_cast<double>(first->body.size());
}

}  // namespace DemoHostLoad
