// Test support: the kernel event log kept in a file of the test's own, and
// its records.
#pragma once

#include "wytgui/env.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Changes the environment of the whole process, and the path depends only on the process id, so
// keep just one instance alive at a time.
class EventLogFile {
 public:
  EventLogFile()
      : path_(std::filesystem::path(::testing::TempDir()) /
              ("zirkevents-" + std::to_string(::getpid()) + ".log")) {
    // Drops records left under the same name; a file that does not exist is no error.
    std::filesystem::remove(path_);
    setenv("OVT_KERNEL_EVENTLOG", path_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
  }
  ~EventLogFile() {
    unsetenv("OVT_KERNEL_EVENTLOG");
    WytGuiBase::ResetEnvForTesting();
    std::filesystem::remove(path_);
  }
  EventLogFile(const EventLogFile&) = delete;
  EventLogFile& operator=(const EventLogFile&) = delete;

  std::vector<nlohmann::json> Records() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(path_);
    // Expects one JSON document per line; parse throws on anything else. A file that was never
    // written gives no records.
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
  }

 private:
  std::filesystem::path path_;
};
