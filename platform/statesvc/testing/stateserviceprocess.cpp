/*
 * Starts the build's ovtstatesvc for a test and finds its address, and offers helpers for the
 * loopback ports of other services. The service is told to pick a free port itself; the
 * constructor then waits for its ready line and takes the base URL from it.
 */
#include "statesvc/testing/stateserviceprocess.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Generous: sanitizer builds start slowly on a loaded machine.
constexpr auto kListenLimit = 60s;
// What follows this in the line is taken whole as the base URL, so it must match the program's
// output to the last space.
constexpr std::string_view kReadyPrefix = "ovtstatesvc listening on ";

std::vector<std::string> WithFreePort(std::vector<std::string> args) {
  args.insert(args.end(), {"--port", "0"});
  return args;
}

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

StateServiceProcess::StateServiceProcess(std::vector<std::string> args)
    : process_(BuildProgram("ovtstatesvc"), WithFreePort(std::move(args))) {
  const std::optional<std::string> line = process_.NextLine();
  // No line, or a different one, leaves the base empty, which a test can check.
  if (line && line->starts_with(kReadyPrefix)) base_ = line->substr(kReadyPrefix.size());
}

std::uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  // Binding to port 0 makes the system choose a free port, and getsockname reads back which. A
  // failure of either leaves 0.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool AwaitLoopbackPort(std::uint16_t port) {
  const auto deadline = std::chrono::steady_clock::now() + kListenLimit;
  const sockaddr_in address = Loopback(port);
  while (std::chrono::steady_clock::now() < deadline) {
    // Each try needs a fresh socket, since one whose connect failed cannot portably be used again.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (connected) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}
