// What one client's many connections or large bodies leave to the others:
// thousands of idle connections and twenty unfinished large bodies at once,
// while a well-behaved client is still answered.
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "host/testing/rawhttp.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr int kIdleConnections = 2000;
// Generous: a hang fails the test, a slow machine does not.
constexpr auto kAnswerLimit = 30s;

std::vector<std::string> HostArguments(std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--port", "0",       "--threads",
                                   "4",      "--model", std::string(OVT_E2E_DIR) + "/fixture.json"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A GET /health from 127.0.0.1, answered in time.
bool HealthAnswered(std::uint16_t port) {
  RawConnection client(port);
  if (!client.Connected() ||
      !client.Send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")) {
    return false;
  }
  const std::optional<std::string> received = client.ReadUntilClosed(kAnswerLimit);
  if (!received) return false;
  const std::vector<RawResponse> responses = SplitResponses(*received);
  return responses.size() == 1 && responses[0].status == 200;
}

class IdleConnectionsE2ETest : public testing::Test {
 protected:
  void SetUp() override {
    if (RaiseFileLimit() < kIdleConnections + 200) {
      GTEST_SKIP() << "too few open files allowed for " << kIdleConnections << " connections";
    }
  }

  // Opens the idle connections, the i-th from `source(i)`, and checks that
  // a normal client from 127.0.0.1 is answered meanwhile and that the host
  // keeps no more than `kept` of them.
  template <class Source>
  void ExpectServedBeside(HostProcess& host, Source source, int kept) {
    const std::optional<std::string> base = host.BaseUrl();
    ASSERT_TRUE(base) << "ovthost did not start";
    const std::uint16_t port = PortOf(*base);
    std::vector<PendingConnection> idle;
    idle.reserve(kIdleConnections);
    for (int i = 0; i < kIdleConnections; ++i) {
      idle.emplace_back(port, source(i));
      ASSERT_TRUE(idle.back().Started()) << i;
    }
    EXPECT_TRUE(HealthAnswered(port));
    EXPECT_TRUE(HealthAnswered(port)) << "and again";
    // The bounds closed the connections beyond them.
    const int expected = kIdleConnections - kept;
    EXPECT_GE(ClosedWithin(idle, expected, kAnswerLimit), expected);
  }
};

TEST_F(IdleConnectionsE2ETest, OneAddressGetsItsShareAndNoMore) {
  HostProcess host(HostArguments({"--max-connections-per-address", "50"}));
  ExpectServedBeside(
      host, [](int) { return std::string("127.0.0.2"); }, 50);
}

TEST_F(IdleConnectionsE2ETest, IdleConnectionsFromManyAddressesMakeRoom) {
  HostProcess host(
      HostArguments({"--max-connections", "400", "--max-connections-per-address", "20"}));
  // Ten connections from each of 200 addresses, each within its share.
  ExpectServedBeside(
      host, [](int i) { return fmt::format("127.0.{}.{}", 1 + i / 200, 1 + i % 200); }, 400);
}

TEST_F(IdleConnectionsE2ETest, AHeadTrickledByteByByteIsCutOff) {
  HostProcess host(HostArguments({"--head-timeout", "1"}));
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base) << "ovthost did not start";
  RawConnection slow(PortOf(*base));
  ASSERT_TRUE(slow.Connected());
  const std::string head =
      "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(200, 'p') + "\r\n\r\n";
  // Each byte comes well within any idle timeout; the whole head would take
  // a minute.
  bool closed = false;
  for (std::size_t i = 0; i < head.size() && !closed; ++i) {
    slow.Send(head.substr(i, 1));
    closed = slow.ClosedWithin(300ms);
  }
  EXPECT_TRUE(closed);
}

// The host's resident memory, from /proc.
std::uint64_t ResidentBytes(pid_t pid) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

// Twenty bodies of 60 MiB against a budget of 256 MiB and bodies in files
// from 1 MiB, at a tenth of the size.
TEST(BodyBudgetE2ETest, UnfinishedLargeBodiesStayWithinTheBudget) {
  constexpr std::size_t kBody = std::size_t{6} << 20;
  constexpr std::size_t kBudget = std::size_t{25} << 20;
  constexpr int kBodies = 20;
  HostProcess host(
      HostArguments({"--max-body", std::to_string(kBody), "--body-budget", std::to_string(kBudget),
                     "--body-file-threshold", std::to_string(kBudget / 256)}));
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base) << "ovthost did not start";
  const std::uint16_t port = PortOf(*base);
  ASSERT_TRUE(HealthAnswered(port));
  const std::uint64_t before = ResidentBytes(host.Pid());

  // Each body waits for the host's word before it is sent: 100 Continue, or
  // 503 at once for the bodies beyond the budget.
  std::vector<RawConnection> senders;
  for (int i = 0; i < kBodies; ++i) {
    senders.emplace_back(port);
    ASSERT_TRUE(senders.back().Send(
        fmt::format("POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n"
                    "Expect: 100-continue\r\n\r\n",
                    kBody)));
  }
  int refused = 0;
  const std::string piece(1 << 20, 'b');
  for (RawConnection& sender : senders) {
    const std::vector<RawResponse> word =
        SplitResponses(sender.ReadSome(kAnswerLimit).value_or(""));
    ASSERT_EQ(word.size(), 1u);
    if (word[0].status == 100) {
      // All but the last MiB.
      for (std::size_t sent = piece.size(); sent < kBody; sent += piece.size()) {
        ASSERT_TRUE(sender.Send(piece));
      }
      continue;
    }
    EXPECT_EQ(word[0].status, 503);
    EXPECT_NE(word[0].head.find("Retry-After: "), std::string::npos);
    ++refused;
  }
  EXPECT_EQ(refused, kBodies - static_cast<int>(kBudget / kBody));

  EXPECT_TRUE(HealthAnswered(port)) << "a normal request is answered meanwhile";
  // In files, the bodies take not even half the budget's memory.
  const std::uint64_t during = ResidentBytes(host.Pid());
  EXPECT_LT(during, before + kBudget / 2) << "before " << before;

  // Abandoned bodies give their share back once the host has read what they
  // left in their sockets, which on a loaded machine takes a while.
  senders.clear();
  const auto deadline = steady_clock::now() + 4 * kAnswerLimit;
  std::optional<FetchReply> reply;
  do {
    reply = Post(*base + "/upload", std::string(kBody, 'a'));
  } while (reply && reply->status == 503 && steady_clock::now() < deadline);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 401) << "read whole, then asked to sign in";
}

}  // namespace
