// ovthost: serves HTTP on loopback until SIGINT or SIGTERM.
#include "host/healthhandler.h"
#include "host/options.h"
#include "host/server.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string_view>

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    fmt::print("{}", kHostUsage);
    return 0;
  }
  std::string error;
  const std::optional<HostOptions> options =
      ParseHostOptions({argv + 1, static_cast<std::size_t>(argc - 1)}, &error);
  if (!options) {
    fmt::print(stderr, "ovthost: {}\n{}", error, kHostUsage);
    return 2;
  }

  // The stop signals are taken by sigwait below; blocked before any thread
  // starts, so that no request thread receives them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  HealthHandler handler;
  std::unique_ptr<Server> server = Server::Start(*options, &handler, &error);
  if (!server) {
    fmt::print(stderr, "ovthost: {}\n", error);
    return 1;
  }
  fmt::print("ovthost listening on {}\n", server->url());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stop, &signal);
  server.reset();
  return 0;
}
