// Test support: a program of the build or of the system as a child
// process, killed when the holder goes. Its standard output is read line
// by line; its standard error is the test's.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `program` (a path) with `args` (program name excluded), in the
  // test's environment with the "NAME=value" entries of `settings` set. The
  // test's own environment is left alone, so that a process may start
  // while other threads of the test read it.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& settings = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output; nothing when none comes in time.
  std::optional<std::string> NextLine();
  // Sends `signal` and waits for the exit: the exit status, or nothing when
  // the process did not end normally in time.
  std::optional<int> Stop(int signal = SIGTERM);

  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;  // read past the last line returned
};

// The path of the build's program `name` (OVT_BUILD_DIR/bin/name).
std::string BuildProgram(const char* name);
