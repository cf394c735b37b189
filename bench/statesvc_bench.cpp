// GETs per second of a 16 KiB entry from ovtstatesvc (each with its bearer
// token checked) beside a bare libmicrohttpd handler that answers the same
// bytes from one prepared response, both with the same thread pool and
// epoll, both loaded by wrk in the same run. Rounds alternate between the
// two; the counters are the medians of the rounds, and "ratio" is the
// service's median over the bare handler's (the target is at least 0.5).
#include "host/testing/fetch.h"
#include "statesvc/testing/stateserviceprocess.h"
#include "statesvc/testing/tokens.h"

#include <benchmark/benchmark.h>
#include <microhttpd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kValueBytes = 16 << 10;
constexpr int kRounds = 5;
constexpr const char* kWrkLoad = "-t4 -c64 -d3s";

unsigned Threads() { return std::max(2u, std::thread::hardware_concurrency()); }

// The bare handler: a response per request over the same bytes, which stay
// where they are (one response shared by all threads would make them wait
// for its lock).
class BareServer {
 public:
  explicit BareServer(const std::string& value) : value_(value) {
    daemon_ =
        MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr,
                         &Answer, this, MHD_OPTION_THREAD_POOL_SIZE, Threads(), MHD_OPTION_END);
    const auto* bound = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    url_ = "http://127.0.0.1:" + std::to_string(bound->port) + "/stateserver/k";
  }
  ~BareServer() { MHD_stop_daemon(daemon_); }
  const std::string& Url() const { return url_; }

 private:
  // Answers on the second call, as the service does, so that connections stay open.
  static MHD_Result Answer(void* self, MHD_Connection* connection, const char*, const char*,
                           const char*, const char*, size_t*, void** context) {
    static int seen;
    if (!*context) {
      *context = &seen;
      return MHD_YES;
    }
    const std::string& value = static_cast<BareServer*>(self)->value_;
    MHD_Response* response = MHD_create_response_from_buffer(
        value.size(), const_cast<char*>(value.data()), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/octet-stream");
    const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
  }

  const std::string& value_;
  MHD_Daemon* daemon_ = nullptr;
  std::string url_;
};

// Requests per second that wrk reached on `url`; nothing when it failed or
// saw answers other than 200.
std::optional<double> WrkRate(const std::string& url, const std::string& header) {
  const std::string command =
      std::string("wrk ") + kWrkLoad + " -H '" + header + "' '" + url + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  for (char buffer[512]; fgets(buffer, sizeof buffer, pipe);) output += buffer;
  if (pclose(pipe) != 0 || output.find("Non-2xx") != std::string::npos) return std::nullopt;
  const std::size_t at = output.find("Requests/sec:");
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(output.c_str() + at + 13, nullptr);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_StateServiceGetBesideBareHandler(benchmark::State& state) {
  setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
  std::string folder = (std::filesystem::temp_directory_path() / "statesvc-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return state.SkipWithError("no temporary folder");
  const std::string key_file = folder + "/statesvc.key";
  std::ofstream(key_file) << kTestKey;
  chmod(key_file.c_str(), 0600);

  const std::string value(kValueBytes, 'v');
  StateServiceProcess service({"--key-file", key_file});
  BareServer bare(value);
  const std::string bearer = "Authentication: " + BearerFor("anna");
  const std::optional<FetchReply> stored =
      Post(service.Base() + "/k", value, {bearer, "Content-Type: application/octet-stream"});
  if (service.Base().empty() || !stored || stored->status != 200) {
    return state.SkipWithError("ovtstatesvc did not take the entry");
  }
  std::vector<double> service_rates;
  std::vector<double> bare_rates;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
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
