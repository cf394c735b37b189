#include "host/testing/hostprocess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous: sanitizer builds start slowly on a loaded machine.
constexpr auto kStartLimit = 60s;
constexpr auto kStopLimit = 20s;

}  // namespace

HostProcess::HostProcess(const std::vector<std::string>& args) {
  const char* build = std::getenv("OVT_BUILD_DIR");
  if (!build) return;
  const std::string program = std::string(build) + "/bin/ovthost";
  std::vector<const char*> argv = {program.c_str()};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv.data()),
                  environ) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  stdout_ = out[0];
}

HostProcess::~HostProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (stdout_ >= 0) close(stdout_);
}

std::optional<std::string> HostProcess::ReadyLine() {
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

std::optional<std::string> HostProcess::BaseUrl() {
  const std::optional<std::string> line = ReadyLine();
  const std::string prefix = "ovthost listening on http://127.0.0.1:";
  if (!line || !line->starts_with(prefix) || line->size() == prefix.size()) return std::nullopt;
  return line->substr(std::string_view("ovthost listening on ").size());
}

std::optional<int> HostProcess::StopWith(int signal) {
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
