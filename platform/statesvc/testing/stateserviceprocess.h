// Test support: the build's ovtstatesvc as a child process, and the
// loopback ports of the other services a test starts beside it.
#pragma once

#include "host/testing/childprocess.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The build's ovtstatesvc (OVT_BUILD_DIR/bin) started with `args` and
// "--port 0"; base() is its "http://127.0.0.1:PORT/stateserver" once it
// reported ready, empty when it did not.
class StateServiceProcess {
 public:
  explicit StateServiceProcess(std::vector<std::string> args);
  const std::string& Base() const { return base_; }
  std::optional<int> Stop(int signal = SIGTERM) { return process_.Stop(signal); }

 private:
  ChildProcess process_;
  std::string base_;
};

// A loopback port that was free a moment ago.
std::uint16_t FreeLoopbackPort();
// Waits until something accepts connections on the loopback `port`; false
// when nothing does in time.
bool AwaitLoopbackPort(std::uint16_t port);
