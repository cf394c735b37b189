// Test support: a program of the build or of the system as a child
// process, killed when the holder goes. Its standard output is read line
// by line; its standard error is the test's.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `program` (a path) with `args` (program name excluded).
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output; nothing when none comes in time.
  std::optional<std::string> NextLine();
  // Sends SIGTERM and waits for the exit: the exit status, or nothing when
  // the process did not end normally in time.
  std::optional<int> Stop();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;  // read past the last line returned
};

// The build's ovtstatesvc (OVT_BUILD_DIR/bin) started with `args` and
// "--port 0"; base() is its "http://127.0.0.1:PORT/stateserver" once it
// reported ready, empty when it did not.
class StateServiceProcess {
 public:
  explicit StateServiceProcess(std::vector<std::string> args);
  const std::string& Base() const { return base_; }
  std::optional<int> Stop() { return process_.Stop(); }

 private:
  ChildProcess process_;
  std::string base_;
};

// A loopback port that was free a moment ago.
std::uint16_t FreeLoopbackPort();
// Waits until something accepts connections on the loopback `port`; false
// when nothing does in time.
bool AwaitLoopbackPort(std::uint16_t port);
