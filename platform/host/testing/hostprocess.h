// Test support: the real ovthost of the build (OVT_BUILD_DIR/bin/ovthost)
// as a child process, started with the given arguments and stopped by the
// holder.
#pragma once

#include "host/testing/childprocess.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class HostProcess {
 public:
  // Starts ovthost with `args` (program name excluded) and the "NAME=value"
  // `settings` in its environment; its standard output is read through
  // ReadyLine.
  explicit HostProcess(const std::vector<std::string>& args,
                       const std::vector<std::string>& settings = {});

  // The first line ovthost prints once it is ready; nothing when it fails to
  // come in time.
  std::optional<std::string> ReadyLine() { return process_.NextLine(); }
  // "http://127.0.0.1:PORT" from the ready line of a host on 127.0.0.1.
  std::optional<std::string> BaseUrl();

  // Sends `signal` and waits for the exit; the exit status, or nothing when
  // the process did not end normally in time.
  std::optional<int> StopWith(int signal) { return process_.Stop(signal); }

  pid_t Pid() const { return process_.Pid(); }

 private:
  ChildProcess process_;
};
