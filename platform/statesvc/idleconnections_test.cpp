// What one client's idle connections leave to the others: the service holds
// its connections as the host does.
#include "host/testing/rawhttp.h"
#include "statesvc/testing/stateserviceprocess.h"
#include "statesvc/testing/tokens.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kIdleConnections = 1100;
// What one address may hold by default.
constexpr int kShare = 250;

// A GET /healthcheck/alive from 127.0.0.1, answered within `limit`.
bool AliveAnswered(std::uint16_t port, std::chrono::milliseconds limit) {
  RawConnection client(port);
  if (!client.Connected() || !client.Send("GET /healthcheck/alive HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                          "Connection: close\r\n\r\n")) {
    return false;
  }
  const std::optional<std::string> received = client.ReadUntilClosed(limit);
  if (!received) return false;
  const std::vector<RawResponse> responses = SplitResponses(*received);
  return responses.size() == 1 && responses[0].status == 200;
}

class IdleConnectionsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (RaiseFileLimit() < kIdleConnections + 200) {
      GTEST_SKIP() << "too few open files allowed for " << kIdleConnections << " connections";
    }
    std::string pattern = (fs::temp_directory_path() / "ovtstatesvc-idle-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    key_file_ = (folder_ / "statesvc.key").string();
    std::ofstream(key_file_, std::ios::binary) << kTestKey;
    chmod(key_file_.c_str(), 0600);
  }

  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  fs::path folder_;
  std::string key_file_;
};

TEST_F(IdleConnectionsTest, IdleConnectionsOfOneAddressLeaveTheOthersServed) {
  StateServiceProcess service({"--key-file", key_file_});
  ASSERT_FALSE(service.Base().empty()) << "ovtstatesvc did not start";
  const std::uint16_t port = PortOf(service.Base());
  std::vector<PendingConnection> idle;
  idle.reserve(kIdleConnections);
  for (int i = 0; i < kIdleConnections; ++i) {
    idle.emplace_back(port, "127.0.0.2");
    ASSERT_TRUE(idle.back().Started()) << i;
  }
  // Time for the service to take them all in before the other client comes.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(AliveAnswered(port, 1s));
  EXPECT_TRUE(AliveAnswered(port, 1s)) << "and again";
  // Those beyond the address's share went at once, well before their head
  // deadline would have closed them.
  const int beyond = kIdleConnections - kShare;
  EXPECT_GE(ClosedWithin(idle, beyond, 5s), beyond);
}

}  // namespace
