// Starts the real ovthost and speaks HTTP to it.
#include "host/testing/fetch.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous: sanitizer builds start slowly on a loaded machine.
constexpr auto kStartLimit = 60s;
constexpr auto kStopLimit = 20s;

class HostProcess {
 public:
  // Starts ovthost on a free port with a 1 KiB body limit.
  HostProcess() {
    const char* build = std::getenv("OVT_BUILD_DIR");
    if (!build) return;
    const std::string program = std::string(build) + "/bin/ovthost";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<const char*> args = {program.c_str(), "--port", "0", "--threads", "2",
                                     "--max-body", "1024", nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                    const_cast<char* const*>(args.data()), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    stdout_ = out[0];
  }

  ~HostProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
  }

  // The first line ovthost prints, once it is ready; nothing when it fails
  // to come in time.
  std::optional<std::string> ReadyLine() {
    std::string line;
    const auto deadline = steady_clock::now() + kStartLimit;
    while (pid_ > 0 && steady_clock::now() < deadline) {
      pollfd entry{stdout_, POLLIN, 0};
      if (poll(&entry, 1, 200) <= 0) continue;
      char c;
      if (read(stdout_, &c, 1) != 1) return std::nullopt;
      if (c == '\n') return line;
      line += c;
    }
    return std::nullopt;
  }

  // Sends `signal` and waits for the exit; the exit status, or nothing when
  // the process did not end normally in time.
  std::optional<int> StopWith(int signal) {
    kill(pid_, signal);
    const auto deadline = steady_clock::now() + kStopLimit;
    while (steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        if (!WIFEXITED(status)) return std::nullopt;
        return WEXITSTATUS(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
};

// The base URL from "ovthost listening on http://127.0.0.1:PORT".
std::optional<std::string> BaseUrl(HostProcess& host) {
  const std::optional<std::string> line = host.ReadyLine();
  const std::string prefix = "ovthost listening on http://127.0.0.1:";
  if (!line || !line->starts_with(prefix) || line->size() == prefix.size()) return std::nullopt;
  return line->substr(std::string_view("ovthost listening on ").size());
}

TEST(OvthostTest, AnswersHealthAndLimitsBodiesThenStops) {
  HostProcess host;
  const std::optional<std::string> base = BaseUrl(host);
  ASSERT_TRUE(base) << "ovthost did not report its address (OVT_BUILD_DIR set?)";

  std::optional<FetchReply> reply = Fetch(*base + "/health");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "ok");
  EXPECT_NE(reply->headers.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);

  reply = Fetch(*base + "/elsewhere?x=1");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);

  // Within the limit the request is handled (a POST is no health check).
  reply = Post(*base + "/health", std::string(1024, 's'));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);

  for (bool chunked : {false, true}) {
    reply = Post(*base + "/health", std::string(1025, 'l'), chunked);
    ASSERT_TRUE(reply) << "chunked " << chunked;
    EXPECT_EQ(reply->status, 413) << "chunked " << chunked;
  }

  EXPECT_EQ(host.StopWith(SIGTERM), 0);
}

TEST(OvthostTest, StopsOnInterrupt) {
  HostProcess host;
  const std::optional<std::string> base = BaseUrl(host);
  ASSERT_TRUE(base);
  ASSERT_TRUE(Fetch(*base + "/health"));
  EXPECT_EQ(host.StopWith(SIGINT), 0);
}

}  // namespace
