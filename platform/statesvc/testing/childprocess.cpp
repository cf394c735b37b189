/*
 * Runs programs for tests and reads their standard output through a pipe. When a program cannot be
 * started, pid_ stays or becomes -1, and NextLine and Stop then return nothing at once.
 * StateServiceProcess lets the service pick its port and learns it from the line the service
 * prints when ready. The port helpers work on plain loopback sockets.
 */
#include "statesvc/testing/childprocess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Generous: sanitizer builds start slowly on a loaded machine.
constexpr auto kLineLimit = 60s;
constexpr auto kStopLimit = 20s;
constexpr std::string_view kReadyPrefix = "ovtstatesvc listening on ";

std::vector<std::string> WithFreePort(std::vector<std::string> args) {
  args.insert(args.end(), {"--port", "0"});
  return args;
}

std::string BuildProgram(const char* name) {
  const char* build = std::getenv("OVT_BUILD_DIR");
  return std::string(build ? build : ".") + "/bin/" + name;
}

sockaddr_in Loopback(std::uint16_t port);

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
  // Holds pointers into `program` and `args`, which outlive the spawn. The first entry is the
  // program itself, and a null ends the list.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipe_ends[2];
  // Close-on-exec keeps both ends out of the child. The copy that dup2 makes on standard output
  // lacks the flag, so it alone survives.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With this end still open here, reading would never meet the end of the output after the child
  // exits.
  close(pipe_ends[1]);
  output_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Collects the killed child, which would otherwise stay as a zombie.
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildProcess::NextLine() {
  const auto deadline = std::chrono::steady_clock::now() + kLineLimit;
  while (pid_ > 0) {
    // One read may bring several lines, so what is pending is used up first: "a\nb" returns "a"
    // and keeps "b" until its newline comes.
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    pollfd entry{output_, POLLIN, 0};
    // Waits 200 ms at most, so that the deadline is looked at again; a timeout or an interrupted
    // call just goes round once more.
    if (poll(&entry, 1, 200) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    // At the end of the output, a last line without a newline is not returned.
    if (got <= 0) break;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

std::optional<int> ChildProcess::Stop() {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
  for (int status = 0; std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(20ms)) {
    // With WNOHANG the result is 0 while the child still runs.
    if (waitpid(pid_, &status, WNOHANG) != pid_) continue;
    // Once collected, the number may be given to another process, so the destructor must not
    // signal it.
    pid_ = -1;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }
  // pid_ is kept here, so the destructor still kills the process.
  return std::nullopt;
}

StateServiceProcess::StateServiceProcess(std::vector<std::string> args)
    : process_(BuildProgram("ovtstatesvc"), WithFreePort(std::move(args))) {
  const std::optional<std::string> line = process_.NextLine();
  if (line && line->starts_with(kReadyPrefix)) base_ = line->substr(kReadyPrefix.size());
}

namespace {

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

std::uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool AwaitLoopbackPort(std::uint16_t port) {
  const auto deadline = std::chrono::steady_clock::now() + kLineLimit;
  const sockaddr_in address = Loopback(port);
  while (std::chrono::steady_clock::now() < deadline) {
    // A new socket for each try, as one whose connect failed cannot portably be used again.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (connected) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}
