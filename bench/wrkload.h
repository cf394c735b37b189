// Load tests with wrk: a bare libmicrohttpd handler that answers fixed
// bytes, wrk's rate on a URL, and the median of rounds. The programs that
// use it need wrk only when they run.
#pragma once

#include <benchmark/benchmark.h>
#include <microhttpd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace WrkLoad {

inline constexpr const char* kWrkLoad = "-t4 -c64 -d3s";
// Rounds of wrk on each side whose medians a benchmark reports.
inline constexpr int kRounds = 5;

inline unsigned Threads() { return std::max(2u, std::thread::hardware_concurrency()); }

// The bare handler: a response per request over the same bytes, which stay
// where they are (one response shared by all threads would make them wait
// for its lock).
class BareServer {
 public:
  BareServer(const std::string& value, std::string content_type, const std::string& path)
      : value_(value), content_type_(std::move(content_type)) {
    daemon_ =
        MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr,
                         &Answer, this, MHD_OPTION_THREAD_POOL_SIZE, Threads(), MHD_OPTION_END);
    const auto* bound = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    url_ = "http://127.0.0.1:" + std::to_string(bound->port) + path;
  }
  ~BareServer() { MHD_stop_daemon(daemon_); }
  BareServer(const BareServer&) = delete;
  BareServer& operator=(const BareServer&) = delete;
  const std::string& Url() const { return url_; }

 private:
  // Answers on the second call, as a server that reads the body does, so
  // that connections stay open.
  static MHD_Result Answer(void* self, MHD_Connection* connection, const char*, const char*,
                           const char*, const char*, size_t*, void** context) {
    static int seen;
    if (!*context) {
      *context = &seen;
      return MHD_YES;
    }
    const BareServer& server = *static_cast<BareServer*>(self);
    MHD_Response* response = MHD_create_response_from_buffer(
        server.value_.size(), const_cast<char*>(server.value_.data()), MHD_RESPMEM_PERSISTENT);
    if (!server.content_type_.empty()) {
      MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, server.content_type_.c_str());
    }
    const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
  }

  const std::string& value_;
  const std::string content_type_;
  MHD_Daemon* daemon_ = nullptr;
  std::string url_;
};

// Requests per second that wrk reached on `url`; nothing when it failed or
// saw answers other than 2xx.
inline std::optional<double> WrkRate(const std::string& url, const std::string& header) {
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

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs wrk kRounds times on the bare handler and on the engine in turn,
// and reports their medians, the engine's share of the bare rate and the
// page's size as the state's counters; an error when a run failed.
inline void ReportBesideBare(benchmark::State& state, const std::string& bare_url,
                             const std::string& engine_url, std::size_t page_bytes) {
  std::vector<double> engine_rates;
  std::vector<double> bare_rates;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const std::optional<double> bare_rate = WrkRate(bare_url, "Accept: */*");
      const std::optional<double> engine_rate = WrkRate(engine_url, "Accept: */*");
      if (!bare_rate || !engine_rate) break;
      bare_rates.push_back(*bare_rate);
      engine_rates.push_back(*engine_rate);
    }
  }
  if (engine_rates.size() != static_cast<std::size_t>(kRounds)) {
    state.SkipWithError("wrk failed");
    return;
  }
  const double engine_median = Median(engine_rates);
  const double bare_median = Median(bare_rates);
  state.counters["ovthost_requests_per_s"] = engine_median;
  state.counters["bare_requests_per_s"] = bare_median;
  state.counters["ratio"] = engine_median / bare_median;
  state.counters["page_bytes"] = static_cast<double>(page_bytes);
}

}  // namespace WrkLoad
