// The counter on two ovthost nodes that share one state service on Redis,
// behind a round-robin proxy (haproxy, started by the test) without sticky
// sessions: each request of a run may land on either node. One node is
// killed with SIGKILL while twenty clients run and is started again on its
// port. The test is skipped where haproxy is not installed.
#include "counterpage.h"
#include "host/testing/childprocess.h"
#include "statesvc/testing/stateserviceprocess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kClients = 20;
// Runs that end before the kill, and after the node is back.
constexpr int kRunsBefore = 20;
constexpr int kRunsAfter = 20;

// How one run went: the post-backs that continued it, how often a request
// met a node that died under it and was sent again, and whether it ended.
struct CounterRun {
  int post_backs = 0;
  int retries = 0;
  bool ended = false;
  // The retried post-back found the state taken: the dying node had taken
  // it and never answered.
  bool taken_by_the_dying_node = false;
};

class CounterNodesE2ETest : public CounterHostTest {
 protected:
  void SetUp() override {
    if (::access(OVT_HAPROXY, X_OK) != 0) GTEST_SKIP() << "haproxy is not installed";
    fs::create_directories(folder_);
    std::ofstream(service_key_) << std::string(48, 'q');
    ::chmod(service_key_.c_str(), 0600);
    const std::uint16_t redis_port = FreeLoopbackPort();
    redis_.emplace(OVT_REDIS_SERVER,
                   std::vector<std::string>{"--port", std::to_string(redis_port), "--bind",
                                            "127.0.0.1", "--save", "", "--appendonly", "no",
                                            "--dir", folder_.string(), "--loglevel", "warning"});
    ASSERT_TRUE(AwaitLoopbackPort(redis_port)) << "redis-server did not start";
    const std::uint16_t service_port = FreeLoopbackPort();
    service_.emplace(BuildProgram("ovtstatesvc"),
                     std::vector<std::string>{"--key-file", service_key_.string(), "--store",
                                              "redis://127.0.0.1:" + std::to_string(redis_port),
                                              "--port", std::to_string(service_port)});
    const std::optional<std::string> ready = service_->NextLine();
    ASSERT_TRUE(ready && ready->starts_with("ovtstatesvc listening on ")) << "ovtstatesvc";
    service_url_ = "http://127.0.0.1:" + std::to_string(service_port);
    settings_ = WithRecordingControls({{"OVT_STATESVC_KEY_FILE", service_key_.string()}});
    for (int node = 0; node < 2; ++node) {
      const std::optional<std::string> base = StartNode(node, 0);
      ASSERT_TRUE(base) << "node " << node << " did not start";
      ports_[node] = static_cast<std::uint16_t>(std::stoi(base->substr(base->rfind(':') + 1)));
    }
    StartProxy();
  }
  void TearDown() override {
    proxy_.reset();
    other_.reset();
    service_.reset();
    redis_.reset();
    CounterHostTest::TearDown();
  }

  // Node 0 is host_, node 1 other_; each with a server folder of its own.
  std::optional<std::string> StartNode(int node, std::uint16_t port) {
    std::optional<HostProcess>& process = node == 0 ? host_ : other_;
    const fs::path server = folder_ / ("node" + std::to_string(node));
    fs::create_directories(server);
    return Launch(process,
                  {"--port", std::to_string(port), "--state-service", service_url_, "--server-dir",
                   server.string()},
                  settings_);
  }

  // Round robin over both nodes, a connection to a node per request; a node
  // that refuses connections is out after one failed check and the request
  // goes to the other; a request that a node drops is answered 502 and not
  // sent again by the proxy.
  void StartProxy() {
    const std::uint16_t port = FreeLoopbackPort();
    const fs::path config = folder_ / "haproxy.cfg";
    std::ofstream(config) << fmt::format(
        "global\n  maxconn 256\n"
        "defaults\n  mode http\n  timeout connect 1s\n  timeout client 30s\n"
        "  timeout server 30s\n  retries 3\n  option redispatch\n  option http-server-close\n"
        "frontend front\n  bind 127.0.0.1:{}\n  default_backend nodes\n"
        "backend nodes\n  balance roundrobin\n"
        "  server a 127.0.0.1:{} check inter 100ms fall 1 rise 1\n"
        "  server b 127.0.0.1:{} check inter 100ms fall 1 rise 1\n",
        port, ports_[0], ports_[1]);
    proxy_.emplace(OVT_HAPROXY, std::vector<std::string>{"-db", "-f", config.string()});
    ASSERT_TRUE(AwaitLoopbackPort(port)) << "haproxy did not start";
    url_ = "http://127.0.0.1:" + std::to_string(port) + "/ovt";
  }

  // A request that met a dying node: the proxy's own answer.
  static bool MetADyingNode(const FetchReply& reply) {
    return reply.status == 502 || reply.status == 503 || reply.status == 504;
  }

  // One run of the counter through the proxy, each request that met a
  // dying node sent once more a moment later, once the proxy's check saw
  // the node gone (until the process is gone its port still takes
  // connections).
  CounterRun RunOnce() {
    CounterRun run;
    const auto again = [&](const auto& send) {
      ++run.retries;
      std::this_thread::sleep_for(300ms);
      return send();
    };
    FetchReply reply = Start();
    if (MetADyingNode(reply)) reply = again([&] { return Start(); });
    std::optional<StateParts> parts = StatePartsOf(reply);
    if (!parts) {
      ADD_FAILURE() << "request 1" << (run.retries > 0 ? " sent again" : "") << ": " << reply.status
                    << " " << reply.body.substr(0, 200);
      return run;
    }
    for (int round = 0; parts && round <= kCounterRounds; ++round) {
      reply = PostBack(*parts);
      bool retried = false;
      if (MetADyingNode(reply)) {
        retried = true;
        reply = again([&] { return PostBack(*parts); });
      }
      if (IsFailedRestore(reply)) {
        run.taken_by_the_dying_node = retried;
        return run;
      }
      if (reply.status != 200) {
        ADD_FAILURE() << "post-back " << round << (retried ? " sent again" : "") << ": "
                      << reply.status << " " << reply.body.substr(0, 200);
        return run;
      }
      ++run.post_backs;
      parts = StatePartsOf(reply);
    }
    run.ended = !parts;
    return run;
  }

  fs::path service_key_ = folder_ / "statesvc.key";
  std::string service_url_;
  std::vector<Setting> settings_;
  std::uint16_t ports_[2] = {0, 0};
  std::optional<ChildProcess> redis_;
  std::optional<ChildProcess> service_;
  std::optional<HostProcess> other_;
  std::optional<ChildProcess> proxy_;
};

TEST_F(CounterNodesE2ETest, RunsEndThroughTheProxyWhileANodeIsKilledAndStartedAgain) {
  std::mutex runs_lock;
  std::vector<CounterRun> runs;
  std::atomic<int> ended_runs{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([&] {
      while (!stop.load()) {
        const CounterRun run = RunOnce();
        if (run.ended) ++ended_runs;
        const std::lock_guard hold(runs_lock);
        runs.push_back(run);
      }
    });
  }
  const auto ended_at_least = [&](int count) {
    return Within(120s, [&] { return ended_runs.load() >= count; });
  };
  EXPECT_TRUE(ended_at_least(kRunsBefore));
  EXPECT_FALSE(other_->StopWith(SIGKILL).has_value()) << "killed, not ended";
  const int ended_at_kill = ended_runs.load();
  EXPECT_TRUE(StartNode(1, ports_[1])) << "node 1 did not start again on its port";
  EXPECT_TRUE(ended_at_least(ended_at_kill + kRunsAfter));
  stop = true;
  for (std::thread& client : clients) client.join();

  int ended = 0;
  int retries = 0;
  int taken = 0;
  for (const CounterRun& run : runs) {
    retries += run.retries;
    if (run.taken_by_the_dying_node) {
      ++taken;
      continue;
    }
    EXPECT_TRUE(run.ended) << "a run neither ended nor met the dying node";
    EXPECT_EQ(run.post_backs, kCounterRounds) << "each post-back continued its run once";
    if (run.ended) ++ended;
  }
  std::cout << "runs " << runs.size() << ", ended " << ended << ", requests sent again " << retries
            << ", runs whose state the dying node had taken " << taken << "\n";
  RecordProperty("runs", static_cast<int>(runs.size()));
  RecordProperty("retries", retries);
  RecordProperty("taken_by_the_dying_node", taken);
  EXPECT_LE(taken, retries) << "only a post-back that met the dying node loses its state";
  EXPECT_GE(ended, kRunsBefore + kRunsAfter);
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
