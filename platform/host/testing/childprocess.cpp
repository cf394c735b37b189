/*
 * Runs a program with posix_spawn, reads its standard output through a pipe and ends it by signal.
 * The sign of pid_ carries the state: it is positive while there is a child to wait for and -1
 * when the start failed or Stop has collected the exit. NextLine, Stop and the destructor check it
 * first, so a collected process id is not signalled again. If Stop times out, pid_ stays set and
 * the destructor kills the child.
 */
#include "host/testing/childprocess.h"

#include <fcntl.h>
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

using namespace std::chrono_literals;

// Generous: sanitizer builds start slowly on a loaded machine.
constexpr auto kLineLimit = 60s;
constexpr auto kStopLimit = 20s;

// The name of a "NAME=value" entry, with its "=".
std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=') + 1); }

// Whether an entry of `settings` from `from` on sets the name of `entry`.
bool IsSetFrom(const std::vector<std::string>& settings, std::size_t from, std::string_view entry) {
  for (std::size_t i = from; i < settings.size(); ++i) {
    // Names are compared with their "=", so "A=1" does not match "AB=1". An entry without "=" has
    // an empty name, because npos + 1 wraps to 0.
    if (NameOf(settings[i]) == NameOf(entry)) return true;
  }
  return false;
}

// The test's environment without the names `settings` set, then `settings`,
// a later setting of a name winning over an earlier one.
std::vector<char*> EnvironmentWith(const std::vector<std::string>& settings) {
  // Holds borrowed pointers into environ and `settings`, so it is valid only while both stay
  // unchanged.
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!IsSetFrom(settings, 0, *entry)) environment.push_back(*entry);
  }
  for (std::size_t i = 0; i < settings.size(); ++i) {
    // For {"A=1", "A=2"}, index 0 is skipped because index 1 sets A again, and index 1 is kept.
    if (!IsSetFrom(settings, i + 1, settings[i]))
      environment.push_back(const_cast<char*>(settings[i].c_str()));
  }
  environment.push_back(nullptr);
  return environment;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& settings) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipe_ends[2];
  // O_CLOEXEC keeps both original pipe ends out of the started program. The copy that dup2 makes
  // on standard output does not carry the flag and stays open.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  std::vector<char*> environment = EnvironmentWith(settings);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environment.data()) != 0)
    pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or read would never report the end of output after the
  // child exits.
  close(pipe_ends[1]);
  output_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie remains. SIGKILL cannot be caught, so the wait
    // does not depend on the child's cooperation.
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

// Serves text already in pending_ before reading more: a read of "a\nb" returns "a" and keeps "b"
// for the next call. Text with no newline at the end of output is not returned.
std::optional<std::string> ChildProcess::NextLine() {
  const auto deadline = std::chrono::steady_clock::now() + kLineLimit;
  while (pid_ > 0) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    pollfd entry{output_, POLLIN, 0};
    // Waits in slices of 200 ms so that the deadline is checked again even when the child prints
    // nothing.
    if (poll(&entry, 1, 200) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) break;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

std::optional<int> ChildProcess::Stop(int signal) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, signal);
  const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
  for (int status = 0; std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(20ms)) {
    // WNOHANG makes this a check rather than a wait, repeated every 20 ms until the deadline.
    if (waitpid(pid_, &status, WNOHANG) != pid_) continue;
    pid_ = -1;
    // A child ended by the signal itself has no exit status, so the caller gets nothing; a status
    // comes only from a child that exits by itself.
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }
  return std::nullopt;
}

std::string BuildProgram(const char* name) {
  const char* build = std::getenv("OVT_BUILD_DIR");
  return std::string(build ? build : ".") + "/bin/" + name;
}
