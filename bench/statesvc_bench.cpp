// GETs per second of a 16 KiB entry from ovtstatesvc (each with its bearer
// token checked) beside a bare libmicrohttpd handler that answers the same
// bytes from one prepared response, both with the same thread pool and
// epoll, both loaded by wrk in the same run. Rounds alternate between the
// two; the counters are the medians of the rounds, and "ratio" is the
// service's median over the bare handler's (the target is at least 0.5).
#include "host/testing/fetch.h"
#include "statesvc/testing/stateserviceprocess.h"
#include "statesvc/testing/tokens.h"
#include "wrkload.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kValueBytes = 16 << 10;

using WrkLoad::BareServer;
using WrkLoad::Median;
using WrkLoad::WrkRate;

void BM_StateServiceGetBesideBareHandler(benchmark::State& state) {
  setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
  std::string folder = (std::filesystem::temp_directory_path() / "statesvc-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return state.SkipWithError("no temporary folder");
  const std::string key_file = folder + "/statesvc.key";
  std::ofstream(key_file) << kTestKey;
  chmod(key_file.c_str(), 0600);

  const std::string value(kValueBytes, 'v');
  StateServiceProcess service({"--key-file", key_file});
  BareServer bare(value, "application/octet-stream", "/stateserver/k");
  const std::string bearer = "Authentication: " + BearerFor("anna");
  const std::optional<FetchReply> stored =
      Post(service.Base() + "/k", value, {bearer, "Content-Type: application/octet-stream"});
  if (service.Base().empty() || !stored || stored->status != 200) {
    return state.SkipWithError("ovtstatesvc did not take the entry");
  }
  std::vector<double> service_rates;
  std::vector<double> bare_rates;
  for (auto _ : state) {
    for (int round = 0; round < WrkLoad::kRounds; ++round) {
      const std::optional<double> bare_rate = WrkRate(bare.Url(), "Accept: */*");
      const std::optional<double> service_rate = WrkRate(service.Base() + "/k", bearer);
      if (!bare_rate || !service_rate) return state.SkipWithError("wrk failed");
      bare_rates.push_back(*bare_rate);
      service_rates.push_back(*service_rate);
    }
  }
  const double service_median = Median(service_rates);
  const double bare_median = Median(bare_rates);
  state.counters["service_gets_per_s"] = service_median;
  state.counters["bare_gets_per_s"] = bare_median;
  state.counters["ratio"] = service_median / bare_median;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StateServiceGetBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
