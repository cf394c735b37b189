// ovthost under sign-in attempts: the latency of GET /health on a kept-alive
// connection while the host is idle and while sixteen clients (each from an
// address of its own) send wrong passwords, and how long a refusal takes for
// an unknown user beside a wrong password. The user's credential has the
// README's 600,000 iterations. Each figure is the median of the requests
// timed ("median_ms"). In the short form (OVT_BENCH_SHORT) each times a few
// requests only.
#include "benchrunner.h"
#include "host/testing/hostprocess.h"
#include "host/testing/rawhttp.h"
#include "wytgui/base64.h"
#include "wytsec/passwordhash.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kAttackers = 16;

std::string BasicAuthorization(std::string_view credentials) {
  return "Authorization: Basic " +
         WytGuiBase::Binary2B64Str(credentials.data(), credentials.size()) + "\r\n";
}

// A model with anna, whose password is "s3cret", in a folder of its own;
// empty when no folder could be made.
const std::string& ModelFile() {
  static const std::string kPath = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "host-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return std::string();
    const std::string file = folder + "/model.json";
    std::ofstream(file) << fmt::format(
        R"({{"format": 1,
  "components": [{{"address": "JUX.1.2300.1.1", "name": "OVTBENCH", "version": "1.2300"}}],
  "users": [{{"address": "JUX.1.2300.1.10", "name": "anna"}}],
  "objects": [{{"address": "JUX.1.2300.1.20", "class": "OVTHOST:Credential",
    "values": {{"OVTHOST:credentialuser": "OVTBENCH:anna", "OVTHOST:passwordhash": "{}"}}}}]}})",
        HashPassword("s3cret", "host-bench-salt", kDefaultPasswordIterations));
    return file;
  }();
  return kPath;
}

// ovthost on a free port with the bench model; a host that does not start
// ends the benchmark.
class Host {
 public:
  Host(benchmark::State& state, unsigned failure_delay_ms) {
    setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 0);
    if (ModelFile().empty()) {
      state.SkipWithError("writing the model: no temporary folder");
      return;
    }
    process_ = std::make_unique<HostProcess>(
        std::vector<std::string>{"--port", "0", "--model", ModelFile(), "--auth-failure-delay",
                                 std::to_string(failure_delay_ms)});
    const std::optional<std::string> base = process_->BaseUrl();
    if (base) port_ = PortOf(*base);
    if (!base) state.SkipWithError("starting ovthost: no ready line (its error is printed above)");
  }
  bool Started() const { return port_ != 0; }
  std::uint16_t Port() const { return port_; }

 private:
  std::unique_ptr<HostProcess> process_;
  std::uint16_t port_ = 0;
};

// Requests on one kept-alive connection, reopened when the host closes it.
class Client {
 public:
  Client(std::uint16_t port, std::string source) : port_(port), source_(std::move(source)) {}

  // The status of the answer to `request`; 0 when none came.
  int Ask(const std::string& request) {
    // A connection the host closed meanwhile is opened again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!connection_) connection_ = std::make_unique<RawConnection>(port_, source_);
      if (connection_->Send(request)) {
        if (const std::optional<RawResponse> response = Read()) return response->status;
      }
      connection_.reset();
    }
    return 0;
  }

 private:
  std::optional<RawResponse> Read() {
    std::string received;
    while (std::optional<std::string> more = connection_->ReadSome(30s)) {
      received += *more;
      std::vector<RawResponse> responses = SplitResponses(received);
      if (responses.empty()) continue;
      if (responses[0].head.find("Connection: close") != std::string::npos) connection_.reset();
      return std::move(responses[0]);
    }
    return std::nullopt;
  }

  const std::uint16_t port_;
  const std::string source_;
  std::unique_ptr<RawConnection> connection_;
};

double Median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// Times each call of `ask` and reports the median; `ask` is given the
// iteration's number.
template <class Ask>
std::vector<double> TimeRequests(benchmark::State& state, Ask ask) {
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = steady_clock::now();
    if (ask(times.size()) == 0) {
      state.SkipWithError("no answer");
      break;
    }
    times.push_back(std::chrono::duration<double, std::milli>(steady_clock::now() - start).count());
  }
  state.counters["median_ms"] = Median(times);
  return times;
}

const std::string kHealth = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::string SignIn(std::string_view credentials) {
  return "GET /ovt HTTP/1.1\r\nHost: 127.0.0.1\r\n" + BasicAuthorization(credentials) + "\r\n";
}

// Arg: the failure delay of the host in milliseconds (0: none).
void BM_HealthIdle(benchmark::State& state) {
  const Host host(state, static_cast<unsigned>(state.range(0)));
  if (!host.Started()) return;
  Client client(host.Port(), "127.0.0.1");
  TimeRequests(state, [&](std::size_t) { return client.Ask(kHealth); });
}
BENCHMARK(BM_HealthIdle)
    ->Arg(1000)
    ->Iterations(BenchRunner::BriefOr(5000, 20))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_HealthBesideWrongPasswords(benchmark::State& state) {
  const Host host(state, static_cast<unsigned>(state.range(0)));
  if (!host.Started()) return;
  std::atomic<bool> stop = false;
  std::atomic<int> attempts = 0;
  std::vector<std::thread> attackers;
  for (int i = 0; i < kAttackers; ++i) {
    attackers.emplace_back([&, i] {
      Client attacker(host.Port(), fmt::format("127.0.0.{}", 10 + i));
      const std::string request = SignIn(fmt::format("anna:wrong{}", i));
      while (!stop) {
        attacker.Ask(request);
        ++attempts;
      }
    });
  }
  // The flood is on, past the first attempts.
  std::this_thread::sleep_for(BenchRunner::Brief() ? 100ms : 3s);
  Client client(host.Port(), "127.0.0.1");
  TimeRequests(state, [&](std::size_t) { return client.Ask(kHealth); });
  stop = true;
  for (std::thread& attacker : attackers) attacker.join();
  state.counters["attempts"] = attempts.load();
}
BENCHMARK(BM_HealthBesideWrongPasswords)
    ->Arg(1000)
    ->Arg(0)
    ->Iterations(BenchRunner::BriefOr(5000, 20))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// An unknown user and anna with a wrong password, by turns so that the load
// of the machine weighs on both alike. The host holds no refusal (a held one
// would take the delay whatever the user), and every attempt comes from an
// address of its own.
void BM_SignInRefused(benchmark::State& state) {
  const Host host(state, 0);
  if (!host.Started()) return;
  const std::string requests[] = {SignIn("nobody:wrong"), SignIn("anna:wrong")};
  const std::vector<double> times = TimeRequests(state, [&](std::size_t attempt) {
    Client client(host.Port(), fmt::format("127.0.{}.{}", 1 + attempt / 250, 1 + attempt % 250));
    return client.Ask(requests[attempt % 2]);
  });
  std::vector<double> by_user[2];
  for (std::size_t i = 0; i < times.size(); ++i) by_user[i % 2].push_back(times[i]);
  state.counters["unknown_ms"] = Median(by_user[0]);
  state.counters["wrong_ms"] = Median(by_user[1]);
}
BENCHMARK(BM_SignInRefused)
    ->Iterations(BenchRunner::BriefOr(100, 4))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
