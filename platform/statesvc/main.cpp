// ovtstatesvc: the state service, serving until SIGINT or SIGTERM.
#include "connections/connectionpolicy.h"
#include "statesvc/entrystore.h"
#include "statesvc/options.h"
#include "statesvc/stateserver.h"
#include "statesvc/stateservice.h"
#include "statesvc/tokencheck.h"
#include "wytsec/keyfile.h"

#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <span>
#include <string_view>
#include <thread>

namespace {

// Files the service keeps open besides its connections: its store's, Redis's.
constexpr unsigned kFilesBesideConnections = 64;

// Prints the error to stderr and hands back the exit status, so callers can write `return
// Fail(...)`. The default of 1 is for a start that failed; main passes 2 for a command line it
// cannot use.
int Fail(const std::string& error, int status = 1) {
  fmt::print(stderr, "ovtstatesvc: {}\n", error);
  return status;
}

sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // With SIGPIPE ignored, a write to a connection the peer has closed fails with EPIPE instead of
  // ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
  if (args.size() == 1 &&
      (std::string_view(args[0]) == "--help" || std::string_view(args[0]) == "-h")) {
    fmt::print("{}", kStateUsage);
    return 0;
  }
  std::string error;
  std::optional<StateOptions> options = ParseStateOptions(args, &error);
  if (!options) return Fail(error + "\n" + kStateUsage, 2);
  std::string key;
  if (FAILED(WytOssSec::ReadKeyFile(options->key_file, key, error))) return Fail(error);

  // Blocked before any thread starts, so that every thread inherits the
  // mask and only sigwait below takes them.
  const sigset_t stop_signals = BlockStopSignals();

  // The service keeps pointers to the store and the token check, and the server one to the
  // service. Locals are destroyed in reverse order, so this order of declaration lets the server
  // go first.
  OpenedStore store = OpenStore(options->store, &SystemSeconds, &error);
  if (!store.store) return Fail(error);
  const TokenCheck tokens(std::move(key), &SystemSeconds);
  const StateService service(store.store.get(), &tokens, options->max_entry_bytes);
  // hardware_concurrency() may return 0 when the count is unknown; the floor of 2 covers that too.
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  // Takes the limits by pointer, so it has to run before Start is given them.
  if (const std::optional<std::uint64_t> files =
          FitConnectionsToFileLimit(&options->connections, kFilesBesideConnections)) {
    fmt::print(stderr, "ovtstatesvc: {} open files allowed: at most {} connections\n", *files,
               options->connections.max_connections);
  }
  const std::unique_ptr<StateServer> server = StateServer::Start(
      &service, options->listen, options->port, threads, options->connections, &error);
  if (!server) return Fail(error);
  fmt::print("ovtstatesvc listening on {}{}\n", server->Url(), StateService::kBase);
  // Output to a pipe is buffered in blocks: without the flush, a parent waiting for the address
  // line would not see it while the service runs.
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stop_signals, &signal);
  return 0;
}
