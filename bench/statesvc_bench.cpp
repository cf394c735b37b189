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

void BM_StateServiceGetBesideBareHandler(benchmark::State& state) {
  setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
  std::string folder = (std::filesystem::temp_directory_path() / "statesvc-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    return state.SkipWithError("making the key's folder: no temporary folder");
  }
  const std::string key_file = folder + "/statesvc.key";
  std::ofstream(key_file) << kTestKey;
  chmod(key_file.c_str(), 0600);

  const std::string value(kValueBytes, 'v');
  StateServiceProcess service({"--key-file", key_file});
  BareServer bare(value, "application/octet-stream", "/stateserver/k");
  const std::string bearer = "Authentication: " + BearerFor("anna");
  const std::optional<FetchReply> stored =
      Post(service.Base() + "/k", value, {bearer, "Content-Type: application/octet-stream"});
  if (service.Base().empty()) return state.SkipWithError("starting ovtstatesvc: it did not start");
  if (!stored || stored->status != 200) {
    return state.SkipWithError(
        ("storing the entry: ovtstatesvc answered " +
         (stored ? std::to_string(stored->status) + " " + stored->body : std::string("nothing")))
            .c_str());
  }
  WrkLoad::ReportBesideBare(state, {service.Base() + "/k", bearer, "service_gets_per_s"},
                            {bare.Url(), "Accept: */*", "bare_gets_per_s"});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StateServiceGetBesideBareHandler)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
