// Test support: the trace written to a file of the test's own while the
// object lives.
#pragma once

#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TraceFile {
 public:
  // Tests run as parallel processes sharing one temporary folder, so the
  // file's name carries the process id.
  explicit TraceFile(const char* name)
      : path_(std::filesystem::path(::testing::TempDir()) /
              (std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove(path_);
    setenv("OVT_TRACE", path_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
    WytGuiTrace::ResetTraceForTesting();
  }
  ~TraceFile() {
    unsetenv("OVT_TRACE");
    WytGuiBase::ResetEnvForTesting();
    WytGuiTrace::ResetTraceForTesting();
    std::filesystem::remove(path_);
  }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path path_;
};
