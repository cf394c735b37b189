// ovthost: serves HTTP until SIGINT or SIGTERM, handing each request to the
// kernel.
#include "host/authenticator.h"
#include "host/kernelboot.h"
#include "host/kernelhandler.h"
#include "host/loopback.h"
#include "host/options.h"
#include "host/server.h"
#include "wytgui/directory.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string_view>

namespace {

int Fail(const std::string& error) {
  fmt::print(stderr, "ovthost: {}\n", error);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    fmt::print("{}", kHostUsage);
    return 0;
  }
  std::string error;
  std::optional<HostOptions> options =
      ParseHostOptions({argv + 1, static_cast<std::size_t>(argc - 1)}, &error);
  if (!options) {
    fmt::print(stderr, "ovthost: {}\n{}", error, kHostUsage);
    return 2;
  }
  if (options->server_dir.empty()) {
    options->server_dir = WytGuiBase::Directory(WytGuiBase::DirectoryType::kBase).GetPath();
    if (options->server_dir.empty()) return Fail("no server folder: set server-dir");
  }

  // The stop signals are taken by sigwait below; blocked before any thread
  // starts, so that no request thread receives them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  if (FAILED(BootKernel(*options, &error))) return Fail(error);
  Authenticator authenticator(options->auth, options->user);
  if (!authenticator.Prepare(&error)) return Fail(error);
  if (options->auth == HostAuth::kBasic && !IsLoopbackAddress(options->listen)) {
    fmt::print(stderr,
               "ovthost: passwords travel in the clear: serve {} only behind a proxy that "
               "speaks TLS\n",
               options->listen);
  }

  KernelHandler handler(std::move(authenticator));
  std::unique_ptr<Server> server = Server::Start(*options, &handler, &error);
  if (!server) return Fail(error);
  fmt::print("ovthost listening on {}\n", server->url());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stop, &signal);
  server.reset();
  return 0;
}
