// Load tests with wrk: a bare libmicrohttpd handler that answers fixed
// bytes, wrk's rate on a URL, and the median of rounds. The programs that
// use it need wrk only when they run.
//
// Rounds of wrk: kRounds of kSeconds each; in the short form
// (OVT_BENCH_SHORT=1) one round of one second; OVT_WRK_ROUNDS=<n> sets the
// number of rounds, so that `make bench` takes one round a repetition.
#pragma once

#include "benchrunner.h"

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

inline constexpr const char* kWrkLoad = "-t4 -c64";
inline constexpr int kSeconds = 3;
// Rounds of wrk on each side whose medians a benchmark reports.
inline constexpr int kRounds = 5;

inline int Rounds() {
  const char* rounds = std::getenv("OVT_WRK_ROUNDS");
  if (rounds != nullptr && std::atoi(rounds) > 0) return std::atoi(rounds);
  return BenchRunner::BriefOr(kRounds, 1);
}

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
// saw answers other than 2xx, with `error` saying which and wrk's output.
inline std::optional<double> WrkRate(const std::string& url, const std::string& header,
                                     std::string& error) {
  const std::string command = std::string("wrk ") + kWrkLoad + " -d" +
                              std::to_string(BenchRunner::BriefOr(kSeconds, 1)) + "s -H '" +
                              header + "' '" + url + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    error = "wrk could not be started";
    return std::nullopt;
  }
  std::string output;
  for (char buffer[512]; fgets(buffer, sizeof buffer, pipe);) output += buffer;
  const int status = pclose(pipe);
  const std::size_t at = output.find("Requests/sec:");
  if (status != 0 || at == std::string::npos || output.find("Non-2xx") != std::string::npos) {
    error = "wrk on " + url + " (exit status " + std::to_string(status) + "): " + output;
    return std::nullopt;
  }
  return std::strtod(output.c_str() + at + 13, nullptr);
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One side that wrk loads: its URL, the header its requests carry, and the
// counter of its median rate.
struct Side {
  std::string url;
  std::string header;
  const char* counter;
};

// Runs wrk Rounds() times on the bare handler and on the measured side in
// turn, and reports their medians and the measured side's share of the bare
// rate ("ratio") as the state's counters; an error naming the failed run.
inline void ReportBesideBare(benchmark::State& state, const Side& measured, const Side& bare) {
  std::vector<double> measured_rates;
  std::vector<double> bare_rates;
  std::string error;
  for (auto _ : state) {
    for (int round = 0; round < Rounds() && error.empty(); ++round) {
      const std::optional<double> bare_rate = WrkRate(bare.url, bare.header, error);
      const std::optional<double> measured_rate =
          bare_rate ? WrkRate(measured.url, measured.header, error) : std::nullopt;
      if (!measured_rate) break;
      bare_rates.push_back(*bare_rate);
      measured_rates.push_back(*measured_rate);
    }
  }
  if (!error.empty()) {
    state.SkipWithError(("loading with wrk: " + error).c_str());
    return;
  }
  const double measured_median = Median(measured_rates);
  const double bare_median = Median(bare_rates);
  state.counters[measured.counter] = measured_median;
  state.counters[bare.counter] = bare_median;
  state.counters["ratio"] = measured_median / bare_median;
}

}  // namespace WrkLoad
