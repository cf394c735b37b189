// ovthost: serves HTTP until SIGINT or SIGTERM, handing each request to the
// kernel.
#include "connections/connectionpolicy.h"
#include "host/authenticator.h"
#include "host/clientfilepreparation.h"
#include "host/folders.h"
#include "host/kernelboot.h"
#include "host/kernelhandler.h"
#include "host/loopback.h"
#include "host/options.h"
#include "host/server.h"
#include "host/trustedproxies.h"
#include "juxlib/mainroadactions.h"
#include "juxlib/store.h"
#include "wytgui/directory.h"
#include "wytgui/trace.h"

#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

int Fail(const std::string& error) {
  fmt::print(stderr, "ovthost: {}\n", error);
  return 1;
}

// Files the host keeps open besides its connections: models, libraries,
// logs, bodies in files, the engine's own.
constexpr unsigned kFilesBesideConnections = 256;

// Keeps the connections within the open-file limit, raised as far as allowed.
void FitConnectionsToFileLimit(HostOptions& options) {
  ConnectionLimits limits = ConnectionLimitsOf(options);
  if (const std::optional<std::uint64_t> files =
          FitConnectionsToFileLimit(&limits, kFilesBesideConnections)) {
    fmt::print(stderr, "ovthost: {} open files allowed: at most {} connections\n", *files,
               limits.max_connections);
    options.max_connections = limits.max_connections;
  }
}

SignInSettings SignInOf(const HostOptions& options) {
  SignInSettings settings;
  // A quarter of the request threads may wait for derivations, and as many
  // derivations run.
  settings.derivation_threads = std::max(1u, options.threads / 4);
  settings.derivation_queue = settings.derivation_threads;
  settings.failure_delay = std::chrono::milliseconds(options.auth_failure_delay);
  settings.trusted_proxies = &ReadKernelTrustedProxies;
  return settings;
}

// Without its client files a page cannot run, but the host still serves
// what it can: a failed clear is told, not fatal.
void ClearCaches(const HostOptions& options) {
  std::string error;
  if (options.prepare_user.empty() || SUCCEEDED(ClearCachesAs(options.prepare_user, &error))) {
    return;
  }
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 4, "ovthost", "%s", error.c_str());
  fmt::print(stderr, "ovthost: {}\n", error);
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
  // The kernel keeps the model's contents in the working folder, also when
  // the server folder is another: without it the model cannot load.
  const std::string working = WytGuiBase::Directory(WytGuiBase::DirectoryType::kBase).GetPath();
  if (working.empty()) return Fail(BaseFolderFault());
  if (options->server_dir.empty()) {
    options->server_dir = working;
  } else if (const std::optional<std::string> fault =
                 FolderFault("server-dir", options->server_dir, FolderUse::kShared)) {
    return Fail(*fault);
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
  // Every request thread reads the model for the host's whole run.
  JuxLib::Store::Get().PinModelObjects();
  FitConnectionsToFileLimit(*options);
  Authenticator authenticator(options->auth, options->user, SignInOf(*options));
  if (!authenticator.Prepare(&error)) return Fail(error);
  if (options->auth == HostAuth::kBasic && !IsLoopbackAddress(options->listen)) {
    fmt::print(stderr,
               "ovthost: passwords travel in the clear: serve {} only behind a proxy that "
               "speaks TLS\n",
               options->listen);
  }

  KernelHandler handler(authenticator);
  std::unique_ptr<Server> server = Server::Start(*options, &handler, &error);
  if (!server) return Fail(error);
  // The kernel answers it as the server's own address (CORS, CSRF, URLs),
  // and takes the origins of the names Host may name for it.
  JuxLib::SetServerWebAddress(server->Url());
  std::vector<std::string> served{"localhost"};
  served.insert(served.end(), options->allowed_hosts.begin(), options->allowed_hosts.end());
  JuxLib::SetServedHostNames(std::move(served));
  // The engine hears of the service before the host says it is up, so that
  // what the engine loads and preloads is there when the first client comes.
  AnnounceServiceStarted();
  ClearCaches(*options);
  fmt::print("ovthost listening on {}\n", server->Url());
  std::fflush(stdout);

  int signal = 0;
  // It fails only for a set it cannot wait on; the host then stops at once.
  if (sigwait(&stop, &signal) != 0) fmt::print(stderr, "ovthost: cannot wait for a stop signal\n");
  server.reset();
  ShutdownKernelLibraries();
  return 0;
}
