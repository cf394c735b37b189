// Test support: the trace written to a file of the test's own while the
// object lives.
#pragma once

#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TraceFile {
 public:
  explicit TraceFile(const char* name) : path_(std::filesystem::path(::testing::TempDir()) / name) {
    std::filesystem::remove(path_);
    setenv("OVT_TRACE", path_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
    WytGuiTrace::ResetTraceForTesting();
  }
  ~TraceFile() {
    unsetenv("OVT_TRACE");
    WytGuiBase::ResetEnvForTesting();
    WytGuiTrace::ResetTraceForTesting();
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
